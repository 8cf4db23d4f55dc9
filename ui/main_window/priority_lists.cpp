// The priority lists: moving an entry keeps it selected; the entries carry the kind index.
#include "priority_lists.h"

#include <QListWidget>

#include "priority_list.h"

namespace powermix {

namespace {

// The list shows the kind's name; the whole entry, with the kind index behind the name, is
// kept beside it, where the run and the saves read it.
constexpr int EntryRole = Qt::UserRole;

QString ShownName(const QString& entry) {
    const int bracket = entry.indexOf('[');
    return (bracket < 0 ? entry : entry.left(bracket)).trimmed();
}

void MoveSelected(QListWidget& list, int step) {
    if (list.currentRow() < 0 && list.count() > 0) {
        list.setCurrentRow(0);
    }
    const int from = list.currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list.count()) {
        return;
    }
    const QString moved = EntryText(*list.item(from));
    SetEntry(*list.item(from), EntryText(*list.item(to)));
    SetEntry(*list.item(to), moved);
    list.setCurrentRow(to);
}

}  // namespace

QString EntryText(const QListWidgetItem& item) {
    return item.data(EntryRole).toString();
}

void SetEntry(QListWidgetItem& item, const QString& entry) {
    item.setData(EntryRole, entry);
    item.setText(ShownName(entry));
}

void AddEntry(QListWidget& list, const QString& entry) {
    auto* item = new QListWidgetItem(&list);
    SetEntry(*item, entry);
}

void MoveEntryUp(QListWidget& list) {
    MoveSelected(list, -1);
}

void MoveEntryDown(QListWidget& list) {
    MoveSelected(list, +1);
}

std::vector<std::string> ListEntries(const QListWidget& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) {
        entries.push_back(EntryText(*list.item(i)).toStdString());
    }
    return entries;
}

void RebuildList(QListWidget& list, const PriorityList& order, const SimState& state,
                 const std::array<std::string, KindCount>& localNames) {
    list.clear();
    for (int kind : order) {
        if (kind >= 0 && kind < KindCount) {
            AddEntry(list, QString::fromStdString(PriorityEntry(state.Plants[kind], localNames)));
            list.setCurrentRow(0);
        }
    }
}

}  // namespace powermix
