#include "QtFileDialog.h"

#include "FileDialogText.h"
#include "ReadOnly.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace listora {

namespace {

QString FromBytes(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string ToBytes(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

bool IsReadOnlyFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && IsReadOnly(info);
}

class PathDialog final : public QFileDialog {
public:
    PathDialog(QWidget* parent, AcceptMode acceptMode, int32_t flags);

    void SetFilter(const std::vector<FilterItem>& items);
    QStringList ChosenFiles() const;
    void accept() override;

private:
    void GiveTypedNameTheChosenEnding();

    bool refuseReadOnly_;
    bool multiSelectAnyName_ = false;
    std::vector<FilterItem> filterItems_;
};

PathDialog::PathDialog(QWidget* parent, AcceptMode acceptMode, int32_t flags)
    : QFileDialog(parent), refuseReadOnly_((flags & FileDialog::kNoReadOnlyReturn) != 0) {
    setOptions(DontUseNativeDialog | HideNameFilterDetails);
    setAcceptMode(acceptMode);
    if (!(flags & FileDialog::kOverwritePrompt)) {
        setOption(DontConfirmOverwrite);
    }
    // Name filters match in any letter case unless QDir::CaseSensitive is set.
    setFilter(filter() & ~QDir::CaseSensitive);

    const bool mustExist = (flags & FileDialog::kFileMustExist) != 0;
    const bool multiSelect = acceptMode == AcceptOpen && (flags & FileDialog::kAllowMultiSelect);
    if (multiSelect && !mustExist) {
        // ExistingFiles would test every name for existence, so take any names and let the views
        // select several.
        setFileMode(AnyFile);
        for (const char* name : {"listView", "treeView"}) {
            if (auto* view = findChild<QAbstractItemView*>(QLatin1String(name))) {
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
            }
        }
        multiSelectAnyName_ = true;
    } else if (mustExist) {
        setFileMode(multiSelect ? ExistingFiles : ExistingFile);
    } else {
        setFileMode(AnyFile);
    }
}

void PathDialog::SetFilter(const std::vector<FilterItem>& items) {
    if (items.empty()) {
        return;
    }
    filterItems_ = items;
    // Qt reads a filter's patterns from the parenthesised group at its end, and trims and
    // simplifies the text it shows; the choices then get their descriptions back as written.
    QStringList nameFilters;
    for (const FilterItem& item : items) {
        QStringList patterns;
        for (const std::string& pattern : item.patterns) {
            patterns << FromBytes(pattern);
        }
        nameFilters << QString::fromStdString(item.description) + " (" + patterns.join(' ') + ")";
    }
    setNameFilters(nameFilters);
    if (auto* choices = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < choices->count() && i < static_cast<int>(items.size()); ++i) {
            choices->setItemText(i, QString::fromStdString(items[i].description));
        }
    }
}

QStringList PathDialog::ChosenFiles() const {
    const QStringList selected = selectedFiles();
    if (!multiSelectAnyName_) {
        return selected;
    }
    // Files picked in the list come back exactly from selectedFiles(), whatever their names
    // hold; the name box then shows them as QFileDialog writes them. Several names typed into
    // the box ("a" "b") are taken as typed instead, as the dialog selects only those that exist.
    const QString text = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    QStringList shown;
    for (const QString& file : selected) {
        shown << QFileInfo(file).fileName();
    }
    if (shown.size() > 1) {
        for (QString& name : shown) {
            name = u'"' + name + u'"';
        }
    }
    if (!text.contains(u'"') || text == shown.join(u' ')) {
        return selected;
    }
    const QStringList parts = text.split(u'"');
    QStringList typed;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        typed << directory().absoluteFilePath(parts[i]);
    }
    return typed.size() > 1 ? typed : selected;
}

// Before the dialog looks at the name, so that the question before an overwrite names the file
// really written.
void PathDialog::GiveTypedNameTheChosenEnding() {
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const auto* choices = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!name || !choices || name->text().isEmpty() ||
        QFileInfo(directory().absoluteFilePath(name->text())).isDir()) {
        return;
    }
    const std::string typed = QFile::encodeName(name->text()).toStdString();
    const std::string named = NameWithChosenEnding(typed, filterItems_, choices->currentIndex());
    if (named != typed) {
        name->setText(FromBytes(named));
    }
}

void PathDialog::accept() {
    if (acceptMode() == AcceptSave) {
        GiveTypedNameTheChosenEnding();
    }
    if (refuseReadOnly_) {
        for (const QString& file : ChosenFiles()) {
            if (IsReadOnlyFile(file)) {
                QMessageBox::warning(this, windowTitle(),
                                     QFileInfo(file).fileName() +
                                         "\nThis file is read-only.\nChoose another file.");
                return;
            }
        }
    }
    QFileDialog::accept();
}

} // namespace

std::optional<std::string> QtFileDialog::Ask(Mode mode) {
    PathDialog dialog(
        parent_, mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave, Flags);
    dialog.SetFilter(ParseFilter(Filter));
    if (!InitDir.empty()) {
        dialog.setDirectory(FromBytes(InitDir));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.ChosenFiles();
    const QDir folder =
        files.size() == 1 ? QFileInfo(files.first()).absoluteDir() : dialog.directory();
    std::vector<std::string> names;
    for (const QString& file : files) {
        names.push_back(ToBytes(folder.relativeFilePath(file)));
    }
    return SelectionText(ToBytes(folder.absolutePath()), names, HostPathStyle());
}

} // namespace listora
