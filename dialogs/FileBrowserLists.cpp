#include "dialogs/FileBrowserLists.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelection>
#include <QKeyEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ruvo {
namespace {

constexpr int kPathRole = Qt::UserRole;
// How many steps in a folder of the folder list is drawn.
constexpr int kDepthRole = Qt::UserRole + 1;

QString Cleaned(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

bool IsInside(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

// Draws each folder of the folder list its depth's steps in (two blanks of
// the list's font each), so that an item's text is the folder's name alone
// and typing its first letters finds it.
class FolderIndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + Indent(option, index));
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(option, index), 0);
  }

 private:
  static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
    return index.data(kDepthRole).toInt() * option.fontMetrics.horizontalAdvance("  ");
  }
};

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  addItem("/");
  const QString home = Cleaned(QDir::homePath());
  if (home != "/") addItem(home);
  setCurrentIndex(findText(DriveOf(Cleaned(QDir::currentPath()))));
  connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Changed(); });
}

bool DriveList::SetDrive(const QString& drive) {
  const int index = findText(drive);
  if (index < 0) return false;
  setCurrentIndex(index);
  return true;
}

QString DriveList::DriveOf(const QString& path) {
  const QString home = Cleaned(QDir::homePath());
  return home != "/" && IsInside(Cleaned(path), home) ? home : QString("/");
}

QString DriveList::CurrentFolderOf(const QString& drive) {
  const QString current = Cleaned(QDir::currentPath());
  return DriveOf(current) == drive ? current : drive;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new FolderIndentDelegate(this));
  connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::OpenItem);
  SetPath(QDir::currentPath());
}

bool FolderList::SetPath(const QString& path) {
  const QFileInfo folder(path);
  if (path.isEmpty() || !folder.isDir()) return false;
  const QString cleaned = Cleaned(path);
  if (cleaned == path_) return true;
  path_ = cleaned;
  Fill();
  emit Changed();
  return true;
}

void FolderList::Fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The open folder and the folders above it, each a step further in.
  QStringList parts = path_.split('/', Qt::SkipEmptyParts);
  QString walked = "/";
  int depth = 0;
  auto add = [this](const QIcon& icon, const QString& text, const QString& path, int steps) {
    auto* item = new QListWidgetItem(icon, text, this);
    item->setData(kPathRole, path);
    item->setData(kDepthRole, steps);
    return item;
  };
  QListWidgetItem* current = add(open, "/", walked, depth++);
  for (const QString& part : parts) {
    walked = walked.endsWith('/') ? walked + part : walked + '/' + part;
    current = add(open, part, walked, depth++);
  }
  const QStringList subfolders =
      QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders) {
    add(closed, name, QDir(path_).filePath(name), depth);
  }
  setCurrentItem(current);
}

void FolderList::OpenItem(QListWidgetItem* item) {
  if (item) SetPath(item->data(kPathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenItem(currentItem());
    return;
  }
  QListWidget::keyPressEvent(event);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) { SetPath(QDir::currentPath()); }

void FileList::SetPath(const QString& path) {
  path_ = Cleaned(path);
  Fill();
}

void FileList::SetPattern(const QString& pattern) {
  pattern_ = pattern;
  Fill();
}

void FileList::Fill() {
  clear();
  QDir folder(path_);
  QStringList patterns = pattern_.split(';', Qt::SkipEmptyParts);
  // "*.*" means every file, also one without a point in its name.
  for (QString& p : patterns) {
    if (p.trimmed() == "*.*") p = "*";
  }
  folder.setNameFilters(patterns);
  // Without QDir::CaseSensitive the patterns ignore letter case, so "*.FWX"
  // finds "show.fwx" as it does on the system the templates come from.
  folder.setFilter(QDir::Files);
  folder.setSorting(QDir::Name | QDir::IgnoreCase);
  addItems(folder.entryList());
}

QStringList FileList::SelectedNames() const {
  // Asking each of thousands of items whether it is selected would search
  // the selection once per item.
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList names;
  for (const QModelIndex& row : rows) names << item(row.row())->text();
  return names;
}

void FileList::SelectNames(const QStringList& names) {
  const QSet<QString> wanted(names.begin(), names.end());
  QItemSelection selection;
  for (int row = 0; row < count(); ++row) {
    if (!wanted.contains(item(row)->text())) continue;
    const QModelIndex index = model()->index(row, 0);
    // A run of neighbouring files is one range.
    if (!selection.isEmpty() && selection.last().bottom() == row - 1) {
      selection.last() = QItemSelectionRange(selection.last().topLeft(), index);
    } else {
      selection.append(QItemSelectionRange(index));
    }
  }
  selectionModel()->select(selection, QItemSelectionModel::Select);
}

}  // namespace ruvo
