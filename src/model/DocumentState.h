#pragma once

#include "PlaylistForm.h"

#include <cstdint>
#include <string>

namespace listora {

// The document fields with their values at creation.
struct DocumentState {
    // Public: the window and the search read these; only the editor writes them.
    bool boolOpenFile = false;
    bool boolChanged = false;
    bool boolNew = true;
    bool boolEmpty = true;
    std::string strDefaultDir;

    // Private to the main window's procedures.
    std::string strCurrentFile;
    int16_t intPlayIndex = 0;
    std::string fileNameText = "Untitled"; // what the file-name box shows

    // How the document's file is written: the line end and path form of the file it came from.
    PlaylistForm form;
    // Lines of the file the document was opened from that it does not keep: a save over that
    // file loses them, so it asks first.
    int lostLines = 0;
    std::string lostLinesFile;
    // Of the lost lines: entries too long to be entries, and the beginning of the first.
    int lostTooLong = 0;
    std::string firstTooLong;
};

} // namespace listora
