#pragma once

#include <QString>

namespace daybrook {

// Where the application keeps its own files: the user's data folder, then
// "Daybrook/Calendars"; the temporary folder stands in when the platform names no data
// folder. Nothing is created here: the stores create the folder when they first write.
QString defaultDataDirectory();

}  // namespace daybrook
