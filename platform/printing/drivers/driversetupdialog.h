#pragma once

// The setup dialog of this platform's printer drivers: paper size, orientation,
// resolution and, for a print queue, the queue's own choices (two-sided
// printing, colour). It starts from a setup block and gives the edited block on
// OK; Cancel leaves the block as it came. It knows nothing about where the
// papers and choices come from, nor what a driver does with the block.

#include "platform/printing/drivers/driversetupblock.h"
#include "platform/printing/drivers/papersize.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;

// One choice of a queue: its option name, its label and its values with labels.
struct DriverOption {
    std::string Key;
    std::string Label;
    std::vector<std::pair<std::string, std::string>> Values;
};

// The value of key among the "name=value" words of options, or "" when absent.
std::string OptionValue(const std::string& options, const std::string& key);
// options with key set to value (replacing an earlier value, or added at the end).
std::string WithOption(const std::string& options, const std::string& key, const std::string& value);

class DriverSetupDialog final : public QDialog {
public:
    DriverSetupDialog(QWidget* owner, const QString& caption, DriverSetupBlock block, std::vector<PaperSize> papers,
                      std::vector<DriverOption> options);

    // The block with the choices shown in the dialog.
    DriverSetupBlock EditedBlock() const;

private:
    DriverSetupBlock Block;
    std::vector<PaperSize> Papers;
    std::vector<DriverOption> Options;
    QComboBox* PaperBox = nullptr;
    QComboBox* ResolutionBox = nullptr;
    QButtonGroup* OrientationGroup = nullptr;
    std::vector<QComboBox*> OptionBoxes;
};
