#pragma once

// A short sentence for assistive technology, about something done that shows
// nowhere on the screen (a picture put on the clipboard, a file written). The
// window keeps one Announcement beside it; Announce makes it a notification of
// that text and shows it to the accessibility bridge, which screen readers
// speak as it appears. Nothing is drawn.

#include <QObject>
#include <QString>

class QWidget;

class Announcement final : public QObject {
    Q_OBJECT

public:
    explicit Announcement(QWidget& window);

    void Announce(const QString& text);

    const QString& Text() const { return Said; }
    bool Showing() const { return Shown; }
    QWidget& Window() const { return *Owner; }

private:
    QWidget* Owner = nullptr;
    QString Said;
    bool Shown = false;
};

// The window's announcement, made on first use.
Announcement& AnnouncementOf(QWidget& window);

// Announces text once window is the active window again, as after a dialog it
// opened: a screen reader first tells the window's return, then the sentence.
void AnnounceWhenActive(QWidget& window, const QString& text);
