#pragma once

// The application object: owns the toolkit's application and the main window, and
// runs the message loop until the main window closes.
//
// A program derives from it and creates its main window in CreateMainWindow, which
// Run calls once before showing the window and entering the loop. The loop ends
// when the main window is closed, even while other windows are open.

#include <memory>
#include <string>

class CaretBlinkLimit;
class QApplication;
class QWidget;

class Application {
public:
    Application(std::string name, int& argc, char** argv);
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // CreateMainWindow, show the main window, run the loop; the loop's exit code.
    int Run();

    // Names the desktop entry that describes the program, without ".desktop", so
    // that a desktop shows its windows with the entry's name and icon.
    static void SetDesktopEntry(const std::string& id);

    QWidget* TopWindow() const { return Main.get(); }
    const std::string& Name() const { return AppName; }

protected:
    virtual void CreateMainWindow() = 0;
    void SetMainWindow(std::unique_ptr<QWidget> window);
    // What Run gives when CreateMainWindow made no window; 1 unless set.
    void SetExitCodeWithoutWindow(int code) { NoWindowExitCode = code; }

private:
    std::string AppName;
    std::unique_ptr<QApplication> Toolkit;
    std::unique_ptr<CaretBlinkLimit> CaretBlink;
    std::unique_ptr<QWidget> Main;
    int NoWindowExitCode = 1;
};
