// The two priority lists on the main window: moving an entry, and reading their entries.
#pragma once

#include <string>
#include <vector>

#include "state.h"

class QListWidget;
class QListWidgetItem;
class QString;

namespace powermix {

/// The list shows only the kind's name of an entry; the whole entry is kept with the item.
void AddEntry(QListWidget& list, const QString& entry);
QString EntryText(const QListWidgetItem& item);
void SetEntry(QListWidgetItem& item, const QString& entry);

/// Moves the selected entry one place up (selecting the first entry when none is).
void MoveEntryUp(QListWidget& list);
/// Moves the selected entry one place down (selecting the first entry when none is).
void MoveEntryDown(QListWidget& list);

/// The entries' texts from the top.
std::vector<std::string> ListEntries(const QListWidget& list);

/// Empties the list and adds the entry of every kind in `order` that is not −1, the first
/// entry selected.
void RebuildList(QListWidget& list, const PriorityList& order, const SimState& state,
                 const std::array<std::string, KindCount>& localNames);

}  // namespace powermix
