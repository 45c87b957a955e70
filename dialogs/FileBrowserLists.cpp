#include "dialogs/FileBrowserLists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace ruvo {
namespace {

constexpr int kPathRole = Qt::UserRole;

QString Cleaned(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

bool IsInside(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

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
  auto add = [this](const QIcon& icon, const QString& text, const QString& path, int indent) {
    auto* item = new QListWidgetItem(icon, QString(indent * 2, ' ') + text, this);
    item->setData(kPathRole, path);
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
  QStringList names;
  for (int i = 0; i < count(); ++i) {
    if (item(i)->isSelected()) names << item(i)->text();
  }
  return names;
}

}  // namespace ruvo
