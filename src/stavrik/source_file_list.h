// The accounting data files of an analysis, asked for one prompt at a time: each is
// checked at once and listed on the summary panel with the date and time of its first
// record.
#pragma once

#include <string>

#include "analysis/analysis_parameters.h"
#include "calendar/calendar.h"
#include "ui/console.h"

namespace orvane {

// Empties the list and asks for up to eight files, from panelRow on (advanced by one per
// file). An empty answer ends the list once a file was accepted; a refused answer is shown
// in a message box and asked again. F2 picks from "*.DAT". Returns false when the user
// pressed End; else true with the earliest first-record date (mm/dd/yy) in *earliest.
bool GatherSourceFiles(Console& console, int* panelRow, const CalendarDate& today,
                       SourceFileList& list, std::string* earliest);

}  // namespace orvane
