#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace orvel {

class TVEK3Rapoform;

// One item of a choice menu: its caption, its object name (the handler's
// name), and a separator before it.
struct ReportChoice {
    const char* caption;
    const char* name;
    bool separatorBefore = false;
};

// A menu of checkable items of which one is checked: the views of "&Näytä",
// the orders of "&Lajittelu". It stands in the report window's menu bar right
// after the menu given ("&Valitse" when none); its first item is checked at
// start. Picking an item runs choose with its index; choose checks the item
// (Check) when the choice takes effect and leaves the marks otherwise.
class ReportChoiceMenu {
public:
    ReportChoiceMenu(TVEK3Rapoform& window, const QString& title, const char* name,
                     const std::vector<ReportChoice>& items, std::function<void(int)> choose, QMenu* after = nullptr);
    ReportChoiceMenu(const ReportChoiceMenu&) = delete;
    ReportChoiceMenu& operator=(const ReportChoiceMenu&) = delete;

    // Item index checked, every other unchecked.
    void Check(int index);
    // The item checked.
    int Current() const { return current_; }
    QMenu* Menu() const { return menu_; }
    QAction* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

private:
    QMenu* menu_;
    std::vector<QAction*> items_;
    int current_ = 0;
};

} // namespace orvel
