/*
 * Builds a menu of exclusive choices and places it in a report window's menu bar. The window owns
 * the menu as its Qt parent, while this object keeps the items and the current index.
 */
#include "reports/framework/report_choice_menu.h"

#include "reports/framework/report_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

ReportChoiceMenu::ReportChoiceMenu(TVEK3Rapoform& window, const QString& title, const char* name,
                                   const std::vector<ReportChoice>& items, std::function<void(int)> choose,
                                   QMenu* after)
    : menu_(new QMenu(title, &window)) {
    menu_->setObjectName(QString::fromLatin1(name));
    for (const ReportChoice& choice : items) {
        if (choice.separatorBefore)
            menu_->addSeparator();
        QAction* action = menu_->addAction(QString::fromUtf8(choice.caption));
        action->setObjectName(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        const int index = static_cast<int>(items_.size());
        // The mark follows the choice only when it takes effect.
        QObject::connect(action, &QAction::triggered, menu_, [this, index, choose] {
            // Qt has already toggled the clicked item, so the old mark is put back first. With
            // item 0 current and item 2 picked, the mark moves to 2 only if choose calls Check(2).
            // The lambda holds this, so the object must live as long as its items can be picked.
            Check(current_);
            choose(index);
        });
        items_.push_back(action);
    }
    // Needs at least one item, since at() throws on an empty list.
    Check(0);
    const QList<QAction*> bar = window.menuBar()->actions();
    // A menu is inserted before an action, hence the one following the anchor; null appends at the
    // end.
    const qsizetype at = bar.indexOf((after != nullptr ? after : window.MenuValitse)->menuAction());
    window.menuBar()->insertMenu(at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr, menu_);
}

void ReportChoiceMenu::Check(int index) {
    for (QAction* item : items_)
        item->setChecked(false);
    items_.at(static_cast<std::size_t>(index))->setChecked(true);
    current_ = index;
}

} // namespace orvel
