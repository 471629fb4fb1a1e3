// Pictures of the running window for checks without a person at the screen: each page in
// turn, saved as PNG files, then the program quits.
#pragma once

#include <QString>

namespace vindrel::ui {
class TMainForm;
}

namespace vindrel::program {

// Once the window has been shown for a second, runs the search its controls describe and,
// when it has ended, saves `Path` (the first page) and, beside it,
// Path-2.png .. Path-4.png for the other pages; prints each file's name and the window's size
// on standard output, then quits the application.
void ScheduleScreenshots(ui::TMainForm& Form, const QString& Path);

}  // namespace vindrel::program
