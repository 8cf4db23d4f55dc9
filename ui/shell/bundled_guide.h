// The guide built into the program, written where a browser can open it.
#pragma once

#include <QString>
#include <QUrl>

namespace powermix {

/// The user's own folder for the written guide: "guide" in the program's cache folder.
QString GuideFolder();

/// Writes the bundled guide ("guide.html") into `folder`, made private to the user (0700),
/// with a small page per language ("guide-hu.html", "guide-en.html") that leads to that
/// language's half of the guide. Returns the address of the page for the language (`english`
/// or Hungarian); an empty address when the folder or a file cannot be written.
QUrl WriteBundledGuide(bool english, const QString& folder = GuideFolder());

}  // namespace powermix
