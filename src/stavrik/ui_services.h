// The interface pieces the dialogue and the run use: boxes, the line editor, help, the
// file picker and plain console input.
#pragma once

#include "ui/console.h"
#include "ui/file_picker.h"
#include "ui/help_viewer.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"
#include "ui/yes_no_box.h"
