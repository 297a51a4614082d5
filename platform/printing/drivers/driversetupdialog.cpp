/*
 * Shows a setup block as a form and reads the choices back into a copy of it. The constructor
 * fills the widgets from the block, the papers and the options; EditedBlock then takes the paper
 * by its row and the other choices by the values stored with the widgets. The block held by the
 * dialog is not changed by the widgets, so what the form does not show passes through from it.
 * Queue options travel as one text, which OptionValue reads and WithOption rebuilds.
 */
#include "platform/printing/drivers/driversetupdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <sstream>

namespace {

std::vector<std::pair<std::string, std::string>> Words(const std::string& options)
{
    std::vector<std::pair<std::string, std::string>> words;
    std::istringstream stream(options);
    std::string word;
    while (stream >> word) {
        const auto equals = word.find('=');
        // Only the first equals sign divides a word, and a word without a name or without the sign
        // is dropped: "a=1 b =2 c=x=y" gives a with 1 and c with x=y. WithOption builds its result
        // from this list, so dropped words are missing there too.
        if (equals != std::string::npos && equals > 0)
            words.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    return words;
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

std::string OptionValue(const std::string& options, const std::string& key)
{
    // The first word with the key wins. An option set to nothing and an absent one both give an
    // empty string.
    for (const auto& [name, value] : Words(options))
        if (name == key)
            return value;
    return {};
}

std::string WithOption(const std::string& options, const std::string& key, const std::string& value)
{
    std::string result;
    bool replaced = false;
    // The first word with the key gets the new value in its old place and later ones are left out:
    // "a=1 b=2 a=3" with a set to 5 becomes "a=5 b=2".
    for (auto [name, old] : Words(options)) {
        if (name == key) {
            if (replaced)
                continue;
            old = value;
            replaced = true;
        }
        result += (result.empty() ? "" : " ") + name + "=" + old;
    }
    if (!replaced)
        result += (result.empty() ? "" : " ") + key + "=" + value;
    return result;
}

DriverSetupDialog::DriverSetupDialog(QWidget* owner, const QString& caption, DriverSetupBlock block,
                                     std::vector<PaperSize> papers, std::vector<DriverOption> options)
    : QDialog(owner), Block(std::move(block)), Papers(std::move(papers)), Options(std::move(options))
{
    setWindowTitle(caption);
    setObjectName("DriverSetupDialog");
    auto* form = new QFormLayout;

    PaperBox = new QComboBox(this);
    PaperBox->setObjectName("Paper");
    for (const PaperSize& paper : Papers)
        PaperBox->addItem(ToQt(paper.Label));
    // A block whose paper the list lacks keeps it, shown as it is named.
    const PaperSize* current = FindPaper(Papers, Block.Media);
    if (current == nullptr) {
        // The paper goes into both the list and the box, because EditedBlock uses the row as an
        // index into Papers. With the block's own size and borders it comes back unchanged if the
        // user leaves it selected.
        Papers.push_back({Block.Media, Block.Media, Block.PaperWidth, Block.PaperHeight, Block.Borders});
        PaperBox->addItem(ToQt(Block.Media));
        current = &Papers.back();
    }
    // The pointer leads into Papers, so its distance from the start is the row: the third paper
    // gives 2.
    PaperBox->setCurrentIndex(static_cast<int>(current - Papers.data()));
    form->addRow("&Paper size:", PaperBox);

    auto* orientationRow = new QHBoxLayout;
    OrientationGroup = new QButtonGroup(this);
    auto* portrait = new QRadioButton("P&ortrait", this);
    portrait->setObjectName("Portrait");
    auto* landscape = new QRadioButton("&Landscape", this);
    landscape->setObjectName("Landscape");
    // The button ids are the block's own orientation values, so EditedBlock can store checkedId()
    // directly. One button is checked from the start, so there is an id to read.
    OrientationGroup->addButton(portrait, PortraitOrientation);
    OrientationGroup->addButton(landscape, LandscapeOrientation);
    (Block.Orientation == LandscapeOrientation ? landscape : portrait)->setChecked(true);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    orientationRow->addStretch();
    form->addRow("Orientation:", orientationRow);

    ResolutionBox = new QComboBox(this);
    ResolutionBox->setObjectName("Resolution");
    for (const std::uint16_t resolution : DriverResolutions) {
        ResolutionBox->addItem(QString("%1 dots per inch").arg(resolution), resolution);
        // A resolution that is not in the list leaves the box on its first item, 150.
        if (resolution == Block.Resolution)
            ResolutionBox->setCurrentIndex(ResolutionBox->count() - 1);
    }
    form->addRow("&Resolution:", ResolutionBox);

    for (const DriverOption& option : Options) {
        auto* box = new QComboBox(this);
        box->setObjectName(ToQt(option.Key));
        const std::string chosen = OptionValue(Block.Options, option.Key);
        for (const auto& [value, label] : option.Values) {
            box->addItem(ToQt(label), ToQt(value));
            // When the block has no value for this option, or one not offered, the first value
            // stays selected and EditedBlock writes it into the options.
            if (value == chosen)
                box->setCurrentIndex(box->count() - 1);
        }
        form->addRow(ToQt(option.Label), box);
        // OptionBoxes runs parallel to Options, one box for each option in the same order;
        // EditedBlock pairs them by index.
        OptionBoxes.push_back(box);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* device = new QLabel(ToQt(Block.DeviceName), this);
    QFont bold = device->font();
    bold.setBold(true);
    device->setFont(bold);
    layout->addWidget(device);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

DriverSetupBlock DriverSetupDialog::EditedBlock() const
{
    DriverSetupBlock block = Block;
    // A paper found by its media name brings the size and borders of the list, even where the
    // block came with other numbers.
    if (const int paper = PaperBox->currentIndex(); paper >= 0)
        UsePaper(block, Papers[static_cast<std::size_t>(paper)]);
    block.Orientation = static_cast<std::uint16_t>(OrientationGroup->checkedId());
    block.Resolution = static_cast<std::uint16_t>(ResolutionBox->currentData().toUInt());
    // Each pass feeds the text of the one before into WithOption, so words for keys without a box
    // are kept. A box without values has index -1 and is skipped.
    for (std::size_t i = 0; i < Options.size(); ++i)
        if (OptionBoxes[i]->currentIndex() >= 0)
            block.Options = WithOption(block.Options, Options[i].Key, OptionBoxes[i]->currentData().toString().toStdString());
    return block;
}
