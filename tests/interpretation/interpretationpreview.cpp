// Opens the interpretation window for one person and day with the built message
// file, for looking at it on a real screen:
//
//     interpretation_preview NAME YYYY-MM-DD(birth) YYYY-MM-DD(day)
//
// A plain window stands in for the main window. F1 and the right button print the
// help context they ask for.

#include "app/chartsettings.h"
#include "interpretation/interpretationdisplay.h"
#include "interpretation/interpretationwindow.h"
#include "model/calendar.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

DayNumber ParseDate(const char* text)
{
    unsigned year = 0, month = 0, day = 0;
    if (std::sscanf(text, "%u-%u-%u", &year, &month, &day) != 3 || month < 1 || month > 12)
        return 0;
    return DayNumberOf(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                       static_cast<std::uint16_t>(day));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string name = argc > 1 ? argv[1] : "Ann Example";
    const DayNumber birth = argc > 2 ? ParseDate(argv[2]) : DayNumberOf(1962, 7, 14);
    const DayNumber day = argc > 3 ? ParseDate(argv[3]) : DayNumberOf(1993, 1, 1);

    ChartSettings settings;
    settings.PersonCount = 1;
    settings.MessageFilePath = ONDULOR_MESSAGE_FILE;

    QWidget standIn;
    standIn.setWindowTitle("Ondulor");
    standIn.setGeometry(20, 40, 500, 300);
    standIn.show();

    InterpretationContext context;
    context.Owner = &standIn;
    context.PersonName = name;
    context.BirthDate = birth;
    context.ShowHelp = [](std::int32_t helpContext) { std::printf("help %d\n", helpContext); std::fflush(stdout); };
    InterpretationDisplay display(settings);
    display.Show(context, day);
    if (display.Window() == nullptr)
        return 1;
    return application.exec();
}
