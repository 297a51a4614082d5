#pragma once
// The stand-in for Program Manager's DDE command interface: a top-level window of
// the message layer that answers the initiation for application and topic PROGMAN
// while the user's menu can be written, and carries out CreateGroup, ShowGroup,
// ReplaceItem and AddItem on the desktop's application menu. Each WM_DDE_EXECUTE
// is answered by a posted WM_DDE_ACK that hands the command memory back, with
// bit 15 set when every command in it was carried out; a string it cannot parse,
// a command it does not know and a file it cannot write get a negative answer.
//
// Program paths arrive as DOS paths and are turned into host paths through the
// drives of the platform. The stand-in holds the group that the last CreateGroup
// or ShowGroup named, to which AddItem adds, as Program Manager's active group.
// It only runs while the system profile lets it (win.ini, [ProgMan] Running=0
// turns it off), so a program can find that no Program Manager answers.
#include "platform/dde/messagewindow.h"

#include <QImage>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ProgManCommand;

class ProgramManager final : public MessageWindow {
public:
    ProgramManager() = default;

    // The picture written as the icon of the launchers that AddItem makes.
    void SetItemIcon(QImage icon) { ItemIcon = std::move(icon); }

    std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) override;

    // Carries out a command string as WM_DDE_EXECUTE does; true when every command
    // in it was carried out.
    bool Execute(std::string_view commands);

private:
    void Initiate(std::uint16_t client, std::uint32_t lParam);
    void ExecuteFromMemory(std::uint16_t client, std::uint16_t memory);
    bool Carry(const ProgManCommand& command);

    QImage ItemIcon;
    std::string CurrentGroup;
    std::string ItemToReplace;
};

// Whether the system profile lets the stand-in run (the default).
bool ProgramManagerEnabled();
// The stand-in when it may run, else null.
std::unique_ptr<ProgramManager> StartProgramManager();
