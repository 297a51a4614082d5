#pragma once

// The simple combo box of a dialog: an edit field over a list that is always
// shown. Choosing an item with the mouse, or with the arrow keys in the edit
// field or the list, puts its text into the edit field and reports the change of
// selection; clicking the item that is already selected reports it too, so the
// dialog can take it as "show this entry again". The arrow keys in the edit field
// move the selection as they do in the list.
//
// It reports only what the user does: setting the selection or the text by
// program reports nothing. It does not sort its items and does not complete typed
// text from them.

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QLineEdit;
class QListWidget;

class SimpleComboBox final : public QWidget {
public:
    explicit SimpleComboBox(QWidget* parent);

    // Told of the user's changes: a selection (also of the selected item again),
    // a double click on an item, typing in the edit field.
    std::function<void()> SelectionChanged;
    std::function<void()> DoubleClicked;
    std::function<void()> EditChanged;

    // Items are counted from 0. Each gives the index it affected, or CB_ERR when
    // there is no such item; DeleteString gives the number of items left.
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text); // index -1 appends
    int DeleteString(int index);
    void ResetContent();
    // Selects the item and puts its text into the edit field; -1 clears both.
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    std::string GetLBText(int index) const;

    std::string Text() const;
    void SetText(std::string_view text);
    // The most characters the user can type; 0 for the toolkit's limit.
    void LimitText(std::size_t maxChars);

    QLineEdit* EditField() const { return Edit; }
    QListWidget* List() const { return Items; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseByUser(int row);
    void PressItem(int row);
    void Report(const std::function<void()>& callback) const;

    QLineEdit* Edit = nullptr;
    QListWidget* Items = nullptr;
    // Set while the program itself changes the selection, which reports nothing.
    bool Programmatic = false;
};
