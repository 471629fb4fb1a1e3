// Saving the result list as a CSV file that replaces the old one only when complete.
#pragma once

#include <QString>

namespace vindrel::ui {

class TResultStore;

// An empty text on success, else what went wrong, for the user.
QString ExportResults(const TResultStore& Store, const QString& Path);

}  // namespace vindrel::ui
