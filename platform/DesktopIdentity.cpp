#include "platform/DesktopIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/ProgramPaths.h"

namespace ruvo {

namespace {

// Every size of the icon in an icon folder: hicolor/<size>/apps/<name>.png.
QIcon IconOfFolder(const QString& folder) {
  QIcon icon;
  const QDir sizes(folder + "/hicolor");
  const QString file = QString("/apps/%1.png").arg(kProgramIconName);
  for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString path = sizes.filePath(size) + file;
    if (QFileInfo::exists(path)) icon.addFile(path);
  }
  return icon;
}

}  // namespace

QIcon ProgramIcon() {
  return QIcon::fromTheme(kProgramIconName,
                          IconOfFolder(QString::fromStdString(ProgramIconFolder())));
}

void InstallDesktopIdentity() {
  // The class of every window is the application's name.
  QCoreApplication::setApplicationName(kWindowClass);
  QGuiApplication::setDesktopFileName(kDesktopEntryName);
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace ruvo
