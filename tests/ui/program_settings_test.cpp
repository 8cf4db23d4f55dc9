// The [General] settings of "ppt.ini": the article's address and the jury code's hash, their
// defaults, and what a setting that cannot be used does.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <string>

#include <gtest/gtest.h>

#include "program_settings.h"

namespace powermix {
namespace {

// SHA-256 of "Vizsga-2025", a jury code of a configuration file.
constexpr const char* OtherCodeHash =
    "e9d9781c52b9ad3cfb6e15fe38b7557a9b4267e832983f6fb9d300adc391ce9a";

// Every test gets a fixture of its own, and with it a new empty folder: until WriteIni is called
// there is no "ppt.ini", which is the state the "no ppt.ini" checks need. They therefore have to
// stand before the first WriteIni of their test. The folder is removed with the fixture.
class ProgramSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settingsFile = folder.filePath("ppt.ini").toStdString();
    }
    void WriteIni(const QByteArray& text) {
        // The file object closes at the end of this function, so the text is on the disk before
        // the call under test reads it. Truncate drops the text of the previous case, so a loop
        // can write one case after another.
        QFile file(folder.filePath("ppt.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The error's message, or "" when the call did not throw SettingError.
    template <typename Call>
    static std::string SettingErrorOf(Call call) {
        // An exception of another type passes through and fails the test. An error with an empty
        // message would look like no error at all.
        try {
            call();
        } catch (const SettingError& error) {
            return error.what();
        }
        return {};
    }

    QTemporaryDir folder;
    std::string settingsFile;
};

const QUrl GuideUrl("qrc:/guide/guide.html");

TEST_F(ProgramSettingsTest, ArticleUrlDefaultsToTheBundledGuide) {
    EXPECT_EQ(ArticleUrl(settingsFile), GuideUrl) << "no ppt.ini";
    const char* files[] = {
        "[PP1]\nname=Coal\n",                      // no [General]
        "[General]\nAvDemand=6500\n",              // no key
        "[General]\nArticleUrl=\n",                // empty
        "[General]\nArticleUrl=  \t \r\n",         // only blanks
        "[PP1]\nArticleUrl=https://example.org\n"  // another section
    };
    // The path stays the same from case to case, so ArticleUrl has to read the file anew at each
    // call.
    for (const char* text : files) {
        WriteIni(text);
        EXPECT_EQ(ArticleUrl(settingsFile), GuideUrl) << text;
    }
}

TEST_F(ProgramSettingsTest, ArticleUrlKeepsTheAddressWhole) {
    struct Case {
        const char* ini;
        const char* url;
    };
    const Case cases[] = {
        // A "%" would start a comment in a plant parameter; here it is an escape.
        {"[General]\nArticleUrl=https://example.org/paper%20one.pdf?id=7#p2\n",
         "https://example.org/paper%20one.pdf?id=7#p2"},
        {"[General]\r\n  ArticleUrl =  https://example.org/a  \r\n", "https://example.org/a"},
        {"[general]\narticleurl=http://example.org/b\n", "http://example.org/b"},
        {"[PP1]\nname=Coal\n\n[General]\nAvDemand=1\nArticleUrl=https://example.org/c\n",
         "https://example.org/c"},
        {"[General]\nArticleUrl=example.org/d\n", "http://example.org/d"},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        // FullyEncoded keeps "%20" as it was written; the default form of toString would turn it
        // into a blank and the first case would not match.
        EXPECT_EQ(ArticleUrl(settingsFile).toString(QUrl::FullyEncoded).toStdString(), c.url)
            << c.ini;
    }
}

TEST_F(ProgramSettingsTest, ArticleUrlFindsAFileNameBesideTheSettingsFile) {
    // An empty file is enough, but it is made before the address is asked for. A bare text with no
    // such file, "example.org/d" in the test above, becomes an http address instead.
    QFile article(folder.filePath("article.html"));
    ASSERT_TRUE(article.open(QIODevice::WriteOnly));
    article.close();
    WriteIni("[General]\nArticleUrl=article.html\n");
    EXPECT_EQ(ArticleUrl(settingsFile), QUrl::fromLocalFile(folder.filePath("article.html")));

    const QString absolute = QDir(folder.path()).absoluteFilePath("article.html");
    WriteIni(("[General]\nArticleUrl=" + absolute + "\n").toUtf8());
    EXPECT_EQ(ArticleUrl(settingsFile), QUrl::fromLocalFile(absolute));
}

TEST_F(ProgramSettingsTest, AnArticleUrlThatIsNoAddressIsReported) {
    // Each value is broken in its own way: a bracket never closed, a blank in the host, and "%zz",
    // which is no escape.
    for (const char* value : {"http://[::1", "https://exa mple.org/", "http://exa%zzmple.org"}) {
        WriteIni(QByteArray("[General]\nArticleUrl=") + value + "\n");
        const std::string message = SettingErrorOf([this] { ArticleUrl(settingsFile); });
        // The message has to name the file, the key and the value. Without an error it is "", find
        // gives npos and all three checks fail.
        EXPECT_NE(message.find("ppt.ini"), std::string::npos) << value << ": " << message;
        EXPECT_NE(message.find("ArticleUrl"), std::string::npos) << value << ": " << message;
        EXPECT_NE(message.find(value), std::string::npos) << value << ": " << message;
    }
}

TEST_F(ProgramSettingsTest, JuryCodeHashDefaultsAndCanBeSet) {
    const std::string defaultHash =
        "aeebff1a8d3a90acf8b2512443a595139389299530c793c5506b50ed72fb8489";
    EXPECT_EQ(JuryCodeSHA256(settingsFile), defaultHash) << "no ppt.ini";
    // The key is there but has no value, which counts the same as a missing key.
    WriteIni("[General]\nAvDemand=6500\nJuryCodeSHA256=\n");
    EXPECT_EQ(JuryCodeSHA256(settingsFile), defaultHash) << "empty";

    // The hash is written in capitals with blanks around it and must come back trimmed and in
    // small letters, equal to the constant.
    WriteIni(QByteArray("[General]\nJuryCodeSHA256= ") + QByteArray(OtherCodeHash).toUpper() +
             " \n");
    EXPECT_EQ(JuryCodeSHA256(settingsFile), OtherCodeHash);
}

TEST_F(ProgramSettingsTest, OnlyTheExactJuryCodeOpensJuryMode) {
    EXPECT_TRUE(IsJuryCode("Kobra73", settingsFile));
    // Near misses of the default code: other case, a blank at either end, one character less or
    // more, and nothing at all.
    for (const char* id : {"kobra73", "KOBRA73", "Kobra73 ", " Kobra73", "Kobra7", "Kobra733", "",
                           "vendég", "1234"}) {
        EXPECT_FALSE(IsJuryCode(id, settingsFile)) << '"' << id << '"';
    }

    // A hash in the file replaces the default and is not added to it, so from here on only the new
    // code is accepted.
    WriteIni(QByteArray("[General]\nJuryCodeSHA256=") + OtherCodeHash + "\n");
    EXPECT_TRUE(IsJuryCode("Vizsga-2025", settingsFile));
    EXPECT_FALSE(IsJuryCode("vizsga-2025", settingsFile));
    EXPECT_FALSE(IsJuryCode("Kobra73", settingsFile)) << "the default no longer counts";
}

TEST_F(ProgramSettingsTest, AMalformedJuryCodeHashLetsNobodyInAndIsNotRepeated) {
    const char* values[] = {
        "Kobra73",  // the code itself instead of its hash
        "aeebff1a8d3a90acf8b2512443a595139389299530c793c5506b50ed72fb848",    // 63 digits
        "aeebff1a8d3a90acf8b2512443a595139389299530c793c5506b50ed72fb84890",  // 65 digits
        "zeebff1a8d3a90acf8b2512443a595139389299530c793c5506b50ed72fb8489",   // not hex
        "aeebff1a8d3a90acf8b2512443a59513 389299530c793c5506b50ed72fb8489",   // a blank inside
    };
    for (const char* value : values) {
        WriteIni(QByteArray("[General]\nJuryCodeSHA256=") + value + "\n");
        const std::string message = SettingErrorOf([this] { JuryCodeSHA256(settingsFile); });
        EXPECT_NE(message.find("JuryCodeSHA256"), std::string::npos) << value;
        EXPECT_NE(message.find("ppt.ini"), std::string::npos) << value;
        // Unlike a bad address, the value must stay out of the message: the first case is the jury
        // code itself, and showing it would give it away.
        EXPECT_EQ(message.find(value), std::string::npos) << "the value is shown: " << message;
        // IsJuryCode throws as well. If it fell back to the default hash, "Kobra73" would be
        // accepted here and no error would come.
        EXPECT_FALSE(SettingErrorOf([this] { IsJuryCode("Kobra73", settingsFile); }).empty())
            << value;
    }
}

}  // namespace
}  // namespace powermix
