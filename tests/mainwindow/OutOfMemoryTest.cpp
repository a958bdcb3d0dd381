// An allocation failure inside a command shows the error box and the program goes on.

#include "EditorTestAccess.h"
#include "MainWindowFixture.h"

#include <functional>

using namespace listora;
using namespace listora::test;

TEST_F(MainWindowTest, AnAllocationFailureInACommandShowsErrorSevenAndTheProgramGoesOn) {
    struct Case {
        const char* command;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Open", [this] { window->mnuFileComponents[10]->trigger(); }},
        {"Save of a new document", [this] { window->mnuFileComponents[20]->trigger(); }},
        {"Save As", [this] { window->mnuFileComponents[30]->trigger(); }},
        {"Add", [this] { window->mnuEditComponents[30]->trigger(); }},
        {"start-up settings", [this] { window->GetRegistrySettings(); }},
        {"closing settings", [this] { window->SaveRegistrySettings(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new window for each command, so that the single box counted below belongs to this
        // command alone.
        Make(PathStyle::Posix);
        Fill({"/a.mp3"});
        DocOf(window->Editor()).boolEmpty = false;
        dialog->outOfMemory = true;
        // Both flags are set in each pass, since the table mixes commands that ask the dialog with
        // calls that read or write the settings.
        settings->outOfMemory = true;
        c.run();
        // Stops here if no box came, because the next line reads the first one.
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_EQ(boxes->shown[0].text, "Error Number: 7\r\nDescription : Out of memory");

        // The window works on as before.
        dialog->outOfMemory = false;
        // Just the dialog recovers; the settings still fail while this Add runs.
        dialog->answers = {"/b.mp3"};
        window->mnuEditComponents[30]->trigger();
        // One entry from Fill and one from this Add make two.
        EXPECT_EQ(window->Editor().PlayList().ListCount(), 2);
        EXPECT_EQ(boxes->shown.size(), 1U);
    }
}
