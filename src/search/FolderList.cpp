/*
 * Shows a folder as a tree: a chain of ancestors from the root down, with the sub folders under
 * the last one. SetPath rebuilds the whole tree each time, and each item carries its full path as
 * data. A double-click only emits that path; the list itself does not move until SetPath is
 * called.
 */
#include "FolderList.h"

#include "DirectoryReader.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace listora {

namespace {

constexpr int kPathRole = Qt::UserRole;

// The visible sub folders of folder, links to folders included, sorted by name.
QStringList SubFolders(const QString& folder) {
    DirectoryReader reader(QFile::encodeName(folder).toStdString());
    QStringList names;
    std::string_view name;
    EntryKind kind;
    while (reader.Next(name, kind)) {
        // Drops "." and ".." along with the hidden folders.
        if (name.front() == '.') {
            continue;
        }
        // A link that points nowhere has the target kind Other, so it is left out.
        if (kind == EntryKind::Folder ||
            (kind == EntryKind::Link && reader.TargetKind(name) == EntryKind::Folder)) {
            names.push_back(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        emit FolderPicked(item->data(0, kPathRole).toString());
    });
}

void FolderList::SetPath(const QString& folder) {
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // Read before clear(), so that a folder that fails to open throws while the old tree and path_
    // are still intact.
    const QStringList subFolders = SubFolders(path);

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto makeItem = [](const QString& text, const QString& itemPath, const QIcon& icon) {
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, kPathRole, itemPath);
        item->setIcon(0, icon);
        return item;
    };
    QTreeWidgetItem* current = makeItem(QStringLiteral("/"), QStringLiteral("/"), openIcon);
    addTopLevelItem(current);
    QString walked;
    // For "/usr/share" the parts "usr" and "share" get the paths "/usr" and "/usr/share". For "/"
    // there are no parts, and the root item stays current.
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        auto* item = makeItem(part, walked, openIcon);
        current->addChild(item);
        current = item;
    }
    // The root already ends in a separator; adding another would give paths such as "//usr".
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (const QString& name : subFolders) {
        current->addChild(makeItem(name, prefix + name, closedIcon));
    }
    // Needed because the constructor turned off expanding by the user.
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
    path_ = path;
}

} // namespace listora
