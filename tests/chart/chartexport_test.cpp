// Copy Chart and Export Critical Days as a user meets them in the main window:
// the keys and the control menu, what lands on the clipboard, the save dialog in
// the documents folder, the file written or the reason it was not, the help of
// the two menu items and what a screen reader is told.

#include "chart/chartexport.h"
#include "chart/chartpaint.h"
#include "chart/chartpicture.h"
#include "platform/help/winhelp.h"
#include "platform/messagebox.h"
#include "platform/window/announcement.h"
#include "platform/window/systemmenu.h"
#include "tests/chart/mainwindowfixture.h"
#include "tests/support/seamguard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

namespace {

// Points HOME at a folder with a Documents folder in it for one test.
class TempHome : public TempFolder {
public:
    TempHome()
    {
        if (const char* home = std::getenv("HOME"))
            OldHome = home;
        setenv("HOME", Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directory(Documents());
    }
    ~TempHome()
    {
        if (OldHome)
            setenv("HOME", OldHome->c_str(), 1);
    }
    std::filesystem::path Documents() const { return Path() / "Documents"; }

private:
    std::optional<std::string> OldHome;
};

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChartExportTest : public MainWindowFixture {
protected:
    ChartExportTest()
    {
        HelpCalls.Set([this](const WinHelpCall& call) { Help.push_back(call); });
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Boxes.push_back(call);
            return IDOK;
        });
        QGuiApplication::clipboard()->clear();
    }
    ~ChartExportTest() override
    {
        Window.reset();
    }

    QMenu& Menu() const { return Window->findChild<ControlMenuButton*>()->Menu(); }

    QAction* Item(unsigned command) const
    {
        for (QAction* action : Menu().actions()) {
            if (action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }

    // Runs the export from its menu item; the save dialog gets answer.
    void Export(const std::function<void(QFileDialog&)>& answer)
    {
        QTimer::singleShot(0, Window.get(), [this, answer] { AnswerDialog(answer); });
        Item(ExportCriticalDaysCommand)->trigger();
    }

    void AnswerDialog(const std::function<void(QFileDialog&)>& answer)
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, Window.get(), [this, answer] { AnswerDialog(answer); });
            return;
        }
        DialogContext = Settings.HelpContext;
        DialogTitle = dialog->windowTitle();
        Offered = dialog->selectedFiles().value(0);
        answer(*dialog);
    }

    // The person's chart as the window painted it, below the tool bar.
    QImage ScreenChart() const
    {
        const Rect chart = Window->Layout().ChartRect;
        return Window->grab(QRect(0, chart.top, chart.Width(), chart.Height())).toImage();
    }

    std::vector<WinHelpCall> Help;
    std::vector<MessageBoxCall> Boxes;
    int DialogContext = 0;
    QString DialogTitle;
    QString Offered;
    MessageBoxAnswerer BoxAnswerer;
    WinHelpListener HelpCalls;
};

TEST_F(ChartExportTest, CtrlCCopiesTheChartAsTheScreenShowsItUnderACaption)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    // The legend is a window of its own, which a grab of the main window leaves
    // out; the real-window test sees it in the picture.
    Settings.DisplayLegend = false;
    Open();
    const QImage screen = ScreenChart();
    for (const QKeyCombination key : {QKeyCombination(Qt::CTRL, Qt::Key_C), QKeyCombination(Qt::CTRL, Qt::Key_Insert)}) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(Window.get(), key.key(), key.keyboardModifiers());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasFormat("image/png"));
        ASSERT_TRUE(data->hasFormat("image/svg+xml"));

        const QImage picture = QImage::fromData(data->data("image/png"), "PNG").convertToFormat(screen.format());
        ASSERT_EQ(picture.width(), screen.width());
        const int caption = picture.height() - screen.height();
        EXPECT_GT(caption, 10) << "a caption band above the chart";
        EXPECT_EQ(picture.copy(0, caption, screen.width(), screen.height()), screen);

        const QByteArray svg = data->data("image/svg+xml");
        EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
        // The caption is a text of the drawing, not pixels: 31 days from 22 February.
        EXPECT_TRUE(svg.contains(">Ada, 22 February 2000 to 23 March 2000</text>")) << svg.left(2000).toStdString();
    }
    const Announcement* said = Window->findChild<Announcement*>();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->Text().toStdString(), "Chart copied: Ada, 22 February 2000 to 23 March 2000");
}

TEST_F(ChartExportTest, TheControlMenuHoldsBothItemsBeforeAboutGreyedWithoutPeople)
{
    Open();
    Help.clear();
    QList<QAction*> actions = Menu().actions();
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[actions.size() - 4]->text().toStdString(), "C&opy Chart\tCtrl+C");
    EXPECT_EQ(actions[actions.size() - 3]->text().toStdString(), "Export Critical &Days...");
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text().toStdString(), "&About Ondulor...");

    QTimer::singleShot(0, &Menu(), [this] {
        EXPECT_FALSE(Item(CopyChartCommand)->isEnabled());
        EXPECT_FALSE(Item(ExportCriticalDaysCommand)->isEnabled());
        Menu().close();
    });
    Menu().exec(QPoint(0, 0));
    // With nobody to chart, the keys copy nothing.
    QTest::keyClick(Window.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data == nullptr || !data->hasFormat("image/png"));
}

TEST_F(ChartExportTest, F1OnEachItemShowsItsOwnTopic)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    const struct {
        unsigned Command;
        std::uint32_t Topic;
    } cases[] = {{CopyChartCommand, 900}, {ExportCriticalDaysCommand, 1000}, {AboutCommand, 0}};
    for (const auto& c : cases) {
        Help.clear();
        QTimer::singleShot(0, &Menu(), [this, c] {
            Menu().setActiveAction(Item(c.Command));
            QTest::keyClick(Menu().windowHandle(), Qt::Key_F1);
            QCoreApplication::processEvents();
            Menu().close();
        });
        Window->findChild<ControlMenuButton*>()->OpenMenu();
        QCoreApplication::processEvents();
        ASSERT_EQ(Help.size(), 1u) << c.Command;
        // About has no topic of its own: the window's, the contents.
        EXPECT_EQ(Help[0].Command, c.Topic == 0 ? HELP_CONTENTS : HELP_CONTEXT) << c.Command;
        EXPECT_EQ(Help[0].Data, c.Topic) << c.Command;
    }
}

TEST_F(ChartExportTest, ExportOffersTheDocumentsFolderAndCancelWritesNothing)
{
    const TempHome home;
    AddPerson("Ada King", DayNumberOf(1980, 1, 1));
    Open();
    Export([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(DialogTitle.toStdString(), "Export Critical Days");
    EXPECT_EQ(std::filesystem::path(Offered.toStdString()), home.Documents() / "Ada King critical days.ics");
    EXPECT_EQ(DialogContext, 1000) << "F1 in the save dialog shows the export's topic";
    EXPECT_EQ(Settings.HelpContext, 10);
    EXPECT_TRUE(std::filesystem::is_empty(home.Documents()));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(ChartExportTest, ExportWritesTheCalendarAndSaysSo)
{
    const TempHome home;
    AddPerson("Ada King", DayNumberOf(1980, 1, 1));
    Open();
    // The calendar is a document the user saves: their umask says who may read it.
    const mode_t savedUmask = ::umask(027);
    Export([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    ::umask(savedUmask);
    const std::filesystem::path file = home.Documents() / "Ada King critical days.ics";
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    const std::string text = FileText(file);
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_NE(text.find("X-WR-CALNAME:Ada King critical days\r\n"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:"), std::string::npos);
    EXPECT_TRUE(Boxes.empty());
    // The sentence waits for the window to have the keyboard back from the dialog.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window->findChild<Announcement*>() != nullptr; }, 5000));
    const Announcement* said = Window->findChild<Announcement*>();
    EXPECT_NE(said->Text().indexOf(QStringLiteral(" critical days of Ada King written to ")), -1)
        << said->Text().toStdString();
    EXPECT_TRUE(said->Text().endsWith(QString::fromStdString(file.string())));
}

TEST_F(ChartExportTest, AFileThatCannotBeWrittenIsToldWithTheReasonAndKept)
{
    const TempHome home;
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    const std::filesystem::path file = home.Documents() / "Ada critical days.ics";
    { std::ofstream(file) << "kept"; }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    Export([](QFileDialog& dialog) {
        // The dialog asks before it replaces a file; the user says yes.
        QTimer::singleShot(0, &dialog, [&dialog] {
            for (auto* box : dialog.findChildren<QMessageBox*>()) {
                if (box->isVisible())
                    box->button(QMessageBox::Yes)->click();
            }
        });
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Ondulor: Export Error");
    EXPECT_EQ(Boxes[0].Text, "Unable to write " + file.string() + ": the file is read-only.");
    EXPECT_EQ(Boxes[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(FileText(file), "kept");
}

TEST_F(ChartExportTest, OnAScreenOfTwoDevicePixelsThePictureHasEveryOne)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    ChartPictureSource source;
    source.Client = Window->ClientRect();
    source.Position = Window->Position();
    source.PersonName = "Ada";
    const QSize logical = ChartPictureSize(source);
    const QImage once = ChartPictureImage(source, Settings, 1.0);
    const QImage twice = ChartPictureImage(source, Settings, 2.0);
    EXPECT_EQ(once.size(), logical);
    EXPECT_EQ(twice.size(), logical * 2);
    // The same chart, drawn finer: scaled down, the picture of twice the
    // pixels keeps the grid and curves where the picture of one has them.
    const QImage down = twice.scaled(logical, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(once.format());
    int differing = 0;
    for (int y = 0; y < logical.height(); ++y) {
        for (int x = 0; x < logical.width(); ++x)
            differing += down.pixel(x, y) != once.pixel(x, y) ? 1 : 0;
    }
    EXPECT_LT(differing, logical.width() * logical.height() / 10);
}

TEST(CriticalDaysFileNameTest, NamesThePersonWithoutFolders)
{
    EXPECT_EQ(CriticalDaysFileName("Ada King"), "Ada King critical days.ics");
    EXPECT_EQ(CriticalDaysFileName("AC/DC"), "AC-DC critical days.ics");
}

} // namespace
