/*
 * Turns finished editing commands into steps on a QUndoStack. A command calls Note or NoteRemoving
 * before it edits and passes the result to one of the Record functions afterwards; Push then
 * stores the step with the selection and empty flag from both sides. Undo and Redo run through the
 * stack into Apply, which takes the entries out of the list, lets the step change them and puts
 * them back. Apply works inside the stack's own call, so it only sets broken_ and takenOut_, and
 * Finish acts on them once the stack has returned.
 */
#include "EditHistory.h"

#include <QUndoCommand>

#include <new>

namespace listora {

// One recorded step with the marks of the list before and after it. The command has already
// run when the step is pushed, so the push's own redo does nothing.
class EditHistory::Command final : public QUndoCommand {
public:
    Command(EditHistory& history, std::unique_ptr<ListStep> step, Marks before, Marks after)
        : history_(history), step_(std::move(step)), before_(std::move(before)),
          after_(std::move(after)) {}

    // The marks swap places: the first pair is the state the list must be in now, the second the
    // one it is to get.
    void undo() override { history_.Apply(*step_, false, after_, before_); }

    void redo() override {
        if (pushed_) {
            history_.Apply(*step_, true, before_, after_);
        }
        pushed_ = true;
    }

    size_t Bytes() const {
        // A vector of bool packs its marks as bits, so the capacity is divided by eight.
        return sizeof(*this) + step_->Bytes() + (before_.selected.capacity() / 8) +
               (after_.selected.capacity() / 8);
    }

private:
    EditHistory& history_;
    std::unique_ptr<ListStep> step_;
    Marks before_;
    Marks after_;
    bool pushed_ = false;
};

namespace {

std::vector<bool> SelectedMarks(const EntryList& list) {
    std::vector<bool> selected(list.ListCount());
    for (int i = 0; i < list.ListCount(); ++i) {
        selected[i] = list.Selected(i);
    }
    return selected;
}

} // namespace

EditHistory::EditHistory(EntryList& list, DocumentState& doc,
                         std::function<void()> abilitiesChanged)
    : list_(list), doc_(doc) {
    // QUndoStack accepts a limit only while it is empty, so this comes before any step can be
    // pushed.
    stack_.setUndoLimit(kStepLimit);
    if (abilitiesChanged) {
        abilities_ = {
            QObject::connect(&stack_, &QUndoStack::canUndoChanged, abilitiesChanged),
            QObject::connect(&stack_, &QUndoStack::canRedoChanged, abilitiesChanged),
        };
    }
}

EditHistory::~EditHistory() {
    // The stack clears itself when it goes, and whoever listens may be gone already.
    for (const QMetaObject::Connection& connection : abilities_) {
        QObject::disconnect(connection);
    }
}

// Running out of memory is not reported to the command, which carries on. The cleared noted flag
// travels with the result until Push sees it and drops the history.
EditHistory::Before EditHistory::Note() const {
    try {
        Before before;
        before.selected = SelectedMarks(list_);
        before.empty = doc_.boolEmpty;
        return before;
    } catch (const std::bad_alloc&) {
        Before unnoted;
        unnoted.noted = false;
        return unnoted;
    }
}

EditHistory::Before EditHistory::NoteRemoving(bool everyEntry) const {
    Before before = Note();
    // The pointer leads into the same object that is being filled. That works because the loop
    // grows only `removing` and leaves `selected` alone.
    AddRemoving(before, everyEntry ? nullptr : &before.selected);
    return before;
}

EditHistory::Before EditHistory::NoteRemoving(const std::vector<bool>& removing) const {
    Before before = Note();
    AddRemoving(before, &removing);
    return before;
}

void EditHistory::AddRemoving(Before& before, const std::vector<bool>* marks) {
    try {
        // Walking upwards gives the ascending positions that the removal step relies on: marks of
        // no, yes, no, yes become 1 and 3.
        for (int i = 0; before.noted && i < static_cast<int>(before.selected.size()); ++i) {
            if (!marks || (*marks)[i]) {
                before.removing.push_back(static_cast<int16_t>(i));
            }
        }
    } catch (const std::bad_alloc&) {
        before = Before();
        before.noted = false;
    }
}

void EditHistory::RecordAppend(Before before) {
    // Read before `before` is moved away. If the note failed this is 0, but Push then returns
    // without asking for a step.
    const int countBefore = static_cast<int>(before.selected.size());
    const bool appended = list_.ListCount() > countBefore;
    Push(std::move(before), false,
         [&] { return appended ? MakeAppendStep(countBefore) : nullptr; });
}

void EditHistory::RecordReorder(Before before, const std::vector<int>& order) {
    Push(std::move(before), doc_.boolEmpty, [&] { return MakeReorderStep(order); });
}

void EditHistory::RecordRemoval(Before before, Entries removed) {
    std::vector<int16_t> positions = std::move(before.removing);
    if (removed.size() != positions.size()) {
        before.noted = false; // not the entries that were noted: the step would not fit
    }
    // The lambda refers to locals of this call, which is fine because Push runs it before
    // returning and does not keep it.
    Push(std::move(before), doc_.boolEmpty, [&] {
        return positions.empty() ? nullptr
                                 : MakeRemovalStep(std::move(positions), std::move(removed));
    });
}

void EditHistory::Push(Before before, bool emptyAfter,
                       const std::function<std::unique_ptr<ListStep>()>& makeStep) {
    try {
        // The list has already changed by now. Leaving out just this step would let the older ones
        // run against positions that have shifted, so the whole history goes.
        if (!before.noted) {
            Lose(); // a change the history does not know of: its steps no longer fit
            return;
        }
        std::unique_ptr<ListStep> step = makeStep();
        if (step) {
            Marks from{std::move(before.selected), before.empty};
            // The selection afterwards is read from the list itself, so a Record function must be
            // called before anything else alters the list or its selection.
            Marks to{SelectedMarks(list_), emptyAfter};
            stack_.push(
                new Command(*this, std::move(step), std::move(from), std::move(to))); // owned
        }
        ShowClean();
    } catch (const std::bad_alloc&) {
        Lose();
    }
}

void EditHistory::Lose() {
    stack_.clear();
    // Nothing leads back to the state last opened or saved any more.
    stack_.resetClean();
    ShowClean();
}

void EditHistory::ShowClean() {
    doc_.boolChanged = !stack_.isClean();
}

void EditHistory::Apply(ListStep& step, bool redo, const Marks& from, const Marks& to) {
    // The entry count is the check that the list is still the one this step was recorded on. On a
    // mismatch nothing is touched, and Finish drops the history.
    if (broken_ || list_.ListCount() != static_cast<int>(from.selected.size())) {
        broken_ = true;
        return;
    }
    Entries entries = list_.TakeAll();
    if (redo) {
        step.Redo(entries);
    } else {
        step.Undo(entries);
    }
    AppendEntries(list_, std::move(entries));
    // The entries come back unselected, so the marks can be set only after they have been added.
    list_.SelectMarked(to.selected);
    doc_.boolEmpty = to.empty;
    const int followed = redo ? step.Forward(doc_.intPlayIndex) : step.Backward(doc_.intPlayIndex);
    takenOut_ = followed < 0;
    if (!takenOut_) {
        doc_.intPlayIndex = static_cast<int16_t>(followed);
    }
}

bool EditHistory::Undo() {
    // Cleared first because the stack does nothing when no step is left, and an old answer would
    // otherwise be returned again.
    takenOut_ = false;
    stack_.undo();
    return Finish();
}

bool EditHistory::Redo() {
    takenOut_ = false;
    stack_.redo();
    return Finish();
}

bool EditHistory::Finish() {
    if (broken_) {
        // Something changed the list behind the history's back: its steps no longer fit.
        broken_ = false;
        Lose();
        return false;
    }
    ShowClean();
    return takenOut_;
}

void EditHistory::Reset() {
    // Clearing also makes the stack clean, so the document then counts as unchanged, in contrast
    // to Lose.
    stack_.clear();
    ShowClean();
}

void EditHistory::MarkClean() {
    stack_.setClean();
    ShowClean();
}

size_t EditHistory::Bytes() const {
    size_t bytes = 0;
    for (int i = 0; i < stack_.count(); ++i) {
        // The cast holds because Push is the only place that adds to the stack, and it adds
        // nothing but Command objects.
        bytes += static_cast<const Command*>(stack_.command(i))->Bytes();
    }
    return bytes;
}

} // namespace listora
