#pragma once

// The program's one top-level window: the tool bar, the chart of the selected
// person and its position in time.

#include <QWidget>

#include <string>

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(const std::string& title);
};
