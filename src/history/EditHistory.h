#pragma once

#include "DocumentState.h"
#include "EntryList.h"
#include "ListSteps.h"

#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <vector>

namespace listora {

// The undo history of the playlist. The editing commands run as they always did; around each one
// the history notes beforehand what it cannot tell afterwards, then records what the command
// changed as one step. Undo and Redo restore the entries, their order and selection and the
// document's empty flag, and carry intPlayIndex along with its entry.
//
// The history owns the document's changed flag: it is set exactly when the list stands away from
// the clean point, the state last opened or saved. A command that changes nothing records no
// step and so leaves the flag as it was; an undo back to the clean point clears it. When the
// history has to be dropped (memory ran out, or the list changed behind its back) the clean point
// can no longer be reached, and the document stays changed until it is saved.
class EditHistory {
public:
    // At most this many steps are kept; older ones are dropped.
    static constexpr int kStepLimit = 100;

    struct Before {
        std::vector<bool> selected; // by position; its size is the entry count
        bool empty = true;
        std::vector<int16_t> removing; // removals: the positions about to go
        bool noted = true;             // false when memory ran out: the change cannot be recorded
    };

    // `abilitiesChanged` is called whenever CanUndo or CanRedo may answer differently.
    EditHistory(EntryList& list, DocumentState& doc,
                std::function<void()> abilitiesChanged = nullptr);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // None of these throws: when memory runs out the history is dropped instead.
    Before Note() const;
    // Before a removal of the selected entries, or of every entry.
    Before NoteRemoving(bool everyEntry) const;
    // Before a removal of the entries marked in `removing`, by position.
    Before NoteRemoving(const std::vector<bool>& removing) const;

    // Entries were appended at the end since `before`; the document is no longer empty.
    void RecordAppend(Before before);
    // The list was put in `order`: order[k] is the old position of the entry now at k.
    void RecordReorder(Before before, const std::vector<int>& order);
    // The entries noted by NoteRemoving were taken out; `removed` holds them, in list order,
    // handed over by the command rather than copied (RemovePlanned and TakeAll give them).
    void RecordRemoval(Before before, Entries removed);

    // Each returns true when the step took out the entry intPlayIndex named; intPlayIndex then
    // keeps its value.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }

    // A new document: nothing to undo, and the current state is the clean point.
    void Reset();
    // The document was saved as it stands: this is the clean point now.
    void MarkClean();

    // How many steps are kept.
    int Steps() const { return stack_.count(); }
    // The memory the steps hold.
    size_t Bytes() const;

private:
    class Command;
    struct Marks {
        std::vector<bool> selected;
        bool empty = true;
    };

    // Adds the positions marked (all of them for null) to what `before` noted.
    static void AddRemoving(Before& before, const std::vector<bool>* marks);
    // Pushes the step that makeStep gives (null: nothing changed) with the marks around it.
    void Push(Before before, bool emptyAfter,
              const std::function<std::unique_ptr<ListStep>()>& makeStep);
    void Apply(ListStep& step, bool redo, const Marks& from, const Marks& to);
    bool Finish();
    // Drops every step; the document counts as changed.
    void Lose();
    void ShowClean();

    EntryList& list_;
    DocumentState& doc_;
    QUndoStack stack_;
    std::vector<QMetaObject::Connection> abilities_;
    bool takenOut_ = false;
    bool broken_ = false; // the list no longer matches the history
};

} // namespace listora
