/*
 * Builds the Add dialog's filter string by joining the endings from PlayerEndings into one leading
 * choice and appending a fixed run of single-kind choices.
 */
#include "AddDialogFilter.h"

#include "MediaEndings.h"

namespace listora {

namespace {

// Descriptions and patterns alternate, each closed by a bar; a lost bar would shift every later
// pair.
const char* const kKinds = "Avi Files(*.avi)|*.avi|"
                           "Mpeg Files(*.mpg)|*.mpg|"
                           "Dat Files (*.dat)|*.dat|"
                           "Asf Files (*.asf)|*.asf|"
                           "Wav Files (*.wav)|*.wav|"
                           "Mp3 Files(*.mp3)|*.mp3|"
                           "Windows Media Files(*.wma)|*.wma|"
                           "Midi Files (*.mid)|*.mid|"
                           "All Files (*.*)|*.*|";

} // namespace

std::string AddDialogFilter(PathStyle style) {
    std::string filter = "All Media Files |";
    for (const std::string_view ending : PlayerEndings(style)) {
        // Only the first pattern follows a bar, so avi and mpg give "*.avi;*.mpg".
        if (filter.back() != '|') {
            filter += ';';
        }
        filter += "*.";
        filter += ending;
    }
    // The blank after the patterns belongs to the next description.
    return filter + "| " + kKinds;
}

} // namespace listora
