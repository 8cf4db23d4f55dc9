// The guide built into the program, written out to the user's own cache folder so that a
// browser can show it. The address handed to the browser carries no "#part": the system's
// openers drop it for files, so a small page per language leads to its half instead.
#include "bundled_guide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

// Resources of a static library are registered on request, from outside any namespace.
static void InitGuideResource() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(guide);
        return true;
    }();
    (void)registered;
}

namespace powermix {

namespace {

constexpr const char* GuideResource = ":/guide/guide.html";
constexpr const char* GuideFileName = "guide.html";
constexpr const char* GuidePictures = "pictures";

struct GuideHalf {
    const char* file;
    const char* lang;
    const char* anchor;  ///< the id of the half's heading in the guide
};
constexpr GuideHalf HungarianHalf = {"guide-hu.html", "hu", "magyarul"};
constexpr GuideHalf EnglishHalf = {"guide-en.html", "en", "in-english"};

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    // Written beside and renamed into place: a file or link planted under the name is
    // replaced, never written through.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

QByteArray LeadPage(const GuideHalf& half) {
    const QByteArray target = QByteArray(GuideFileName) + "#" + half.anchor;
    return "<!DOCTYPE html>\n<html lang=\"" + QByteArray(half.lang) +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"refresh\" content=\"0; url=" +
           target + "\">\n<title>powermix</title>\n</head>\n<body>\n<p><a href=\"" + target +
           "\">powermix</a></p>\n</body>\n</html>\n";
}

bool MakePrivateFolder(const QString& folder) {
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileInfo info(folder);
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        return false;
    }
    return QDir().mkpath(folder) && QFile::setPermissions(folder, ownerOnly) &&
           QFileInfo(folder).permissions().testFlag(QFileDevice::ReadOwner);
}

/// The screenshots that the guide shows, into pictures/ beside it.
bool WritePictures(const QDir& guideFolder) {
    const QString folder = guideFolder.filePath(GuidePictures);
    if (!MakePrivateFolder(folder)) {
        return false;
    }
    const QDir resources(QString(":/guide/") + GuidePictures);
    for (const QString& name : resources.entryList(QDir::Files)) {
        QFile picture(resources.filePath(name));
        if (!picture.open(QIODevice::ReadOnly) ||
            !WriteWhole(QDir(folder).filePath(name), picture.readAll())) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString GuideFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath("guide");
}

QUrl WriteBundledGuide(bool english, const QString& folder) {
    InitGuideResource();
    QFile guide(GuideResource);
    if (folder.isEmpty() || !guide.open(QIODevice::ReadOnly) || !MakePrivateFolder(folder)) {
        return {};
    }
    const QDir dir(folder);
    const GuideHalf& half = english ? EnglishHalf : HungarianHalf;
    if (!WriteWhole(dir.filePath(GuideFileName), guide.readAll()) || !WritePictures(dir) ||
        !WriteWhole(dir.filePath(half.file), LeadPage(half))) {
        return {};
    }
    return QUrl::fromLocalFile(dir.filePath(half.file));
}

}  // namespace powermix
