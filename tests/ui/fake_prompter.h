// A scripted Prompter for window tests: records every box and answers from a queue.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "prompter.h"

namespace powermix {

class FakePrompter : public Prompter {
  public:
    struct Shown {
        QString kind;  ///< "inform", "ask", "save", "open", "folder"
        QString caption;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<bool> yesNoAnswers;                   ///< next answers to AskYesNo (default No)
    std::deque<std::optional<QString>> fileAnswers;  ///< next chosen files (default cancel)
    std::deque<QString> filterAnswers;  ///< next chosen filters (default the one offered first)
    std::vector<FileDialogOptions> fileDialogs;
    /// Runs while a file dialog is "open", before it answers.
    std::function<void()> whileFileDialogOpen;

    void Inform(QWidget*, const QString& caption, const QString& text) override {
        shown.push_back({"inform", caption, text});
    }
    bool AskYesNo(QWidget*, const QString& caption, const QString& text) override {
        shown.push_back({"ask", caption, text});
        if (yesNoAnswers.empty())
            return false;
        bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogOptions& options) override {
        return NextFile("save", options);
    }
    std::optional<SavedFileChoice> SaveFileAndFilter(QWidget*,
                                                     const FileDialogOptions& options) override {
        std::optional<QString> path = NextFile("save", options);
        QString filter = options.selectedFilter;
        if (!filterAnswers.empty()) {
            filter = filterAnswers.front();
            filterAnswers.pop_front();
        }
        return path ? std::optional<SavedFileChoice>({*path, filter}) : std::nullopt;
    }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogOptions& options) override {
        return NextFile("open", options);
    }
    std::optional<QString> FolderName(QWidget*, const FileDialogOptions& options) override {
        return NextFile("folder", options);
    }

  private:
    std::optional<QString> NextFile(const QString& kind, const FileDialogOptions& options) {
        shown.push_back({kind, options.caption, QString()});
        fileDialogs.push_back(options);
        if (whileFileDialogOpen)
            whileFileDialogOpen();
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

}  // namespace powermix
