// The drive, folder and file lists of the dialogs' file browsers (the
// template chooser and the template block of the advanced dialog).
//
// Linux has no drive letters: the drive list offers the file system's root
// "/" and the user's home folder. A path lies on the home "drive" when it is
// inside the home folder, otherwise on "/". The current folder of a drive is
// the program's working folder when that lies on the drive, else the drive
// itself.
//
// The folder list shows the open folder, the folders above it and its
// subfolders, each drawn a step further in than the folder it lies in; a
// double click (or Enter) opens a folder, and typing the first letters of a
// name goes to that folder. The file list shows the open folder's files that
// match its patterns, letter case ignored.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace ruvo {

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr);

  QString Drive() const { return currentText(); }
  // False, and nothing changed, for a text that names no drive of the list.
  bool SetDrive(const QString& drive);

  static QString DriveOf(const QString& path);
  static QString CurrentFolderOf(const QString& drive);

 signals:
  void Changed();
};

class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);

  // The open folder: an absolute path without a trailing "/" (except "/").
  QString Path() const { return path_; }
  // Opens a folder; false, and nothing changed, when it does not exist.
  bool SetPath(const QString& path);

 signals:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void OpenItem(QListWidgetItem* item);

  QString path_;
};

class FileList : public QListWidget {
  Q_OBJECT
 public:
  explicit FileList(QWidget* parent = nullptr);

  QString Path() const { return path_; }
  void SetPath(const QString& path);
  // Patterns separated by ";" ("*.fwx", "*.*").
  QString Pattern() const { return pattern_; }
  void SetPattern(const QString& pattern);
  // The names of the selected files, in list order.
  QStringList SelectedNames() const;
  // Adds every file whose name equals one of names exactly (letter case
  // included) to the selection, in one change of it.
  void SelectNames(const QStringList& names);

 private:
  void Fill();

  QString path_;
  QString pattern_ = "*.*";
};

}  // namespace ruvo
