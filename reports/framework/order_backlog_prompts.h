#pragma once

#include "data/reports/order_backlog_choices.h"
#include "shell/dialogs/ok_dialog.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace orvel {

// The "Lajittelu" dialogs of the order-backlog reports: which order stages
// count (GBHuom, four check boxes), which product rows are listed and whether
// they are summed (RGTuote "Tuoterivien valinta") and the sort key
// (RGLajittelu "Lajittelu"). Each dialog has only some of the three.
//
// The report window owns the dialog for one use: it creates it with itself as
// owner, presets every control from its own state (the setters below),
// optionally relabels items or hides the stage box, shows it with exec(),
// reads the controls back only when the result is kModalResultOk, and frees
// it. The dialog keeps nothing between uses.
//
// Controls a dialog lacks are nullptr; the getters and setters of a missing
// control do nothing and read -1 (items) or 0 (mask). Radio buttons are named
// by their group and index ("RGLajittelu2"), so tests find them by name.
class TUIP3OrderBacklogPrompt : public TVEK3OK {
    Q_OBJECT
public:
    // The chosen item of RGTuote (-1: none or no such group).
    int ProductRowItem() const;
    void SetProductRowItem(int index);
    // RGTuote's item as a ProductRowChoice (the four-item groups).
    ProductRowChoice RowChoice() const { return ProductRowChoiceOf(ProductRowItem()); }
    void SetRowChoice(ProductRowChoice choice) { SetProductRowItem(static_cast<int>(choice)); }

    // The chosen item of RGLajittelu (-1: none or no such group).
    int SortItem() const;
    void SetSortItem(int index);

    // The ticked boxes of GBHuom as a mask, and ticking them from one.
    OrderStageMask StageMask() const;
    void SetStageMask(OrderStageMask mask);

    // Hides GBHuom for the reports that do not choose stages; the dialog
    // shrinks to the radio groups.
    void HideStageBox();

    // Replaces the caption of one item; an index outside the group is ignored.
    void SetProductRowItemText(int index, const QString& text);
    void SetSortItemText(int index, const QString& text);

    QGroupBox* RGTuote = nullptr;
    QGroupBox* RGLajittelu = nullptr;
    QButtonGroup* TuoteItems = nullptr;
    QButtonGroup* LajitteluItems = nullptr;
    QGroupBox* GBHuom = nullptr;
    QCheckBox* CBLahelupa = nullptr;
    QCheckBox* CBJalktoim = nullptr;
    QCheckBox* CBLasklupa = nullptr;
    QCheckBox* CBLaskutus = nullptr;

protected:
    // Builds the groups the dialog has: RGTuote when rowItems is not empty,
    // RGLajittelu in sortColumns columns when sortItems is not empty, GBHuom
    // when withStages. The initial items are 0 unless a subclass sets others.
    TUIP3OrderBacklogPrompt(QWidget* owner, const QString& name, const QStringList& rowItems,
                            const QStringList& sortItems, int sortColumns, bool withStages);
};

// The stage choice alone (report 47's "&Sisällytettävät listat").
class TUIP3TilkanVal : public TUIP3OrderBacklogPrompt {
    Q_OBJECT
public:
    explicit TUIP3TilkanVal(QWidget* owner);
};

// The four row choices, four sort items in two columns ("Tuotenumeron mukaan",
// "Tuotenimen mukaan", "Toimituspäivän mukaan", "Myyntilistan mukaan"; codes
// of BacklogSortList::ProductRows) and the stages (reports 48, 63, 72).
class TUIP3TilkanLaj : public TUIP3OrderBacklogPrompt {
    Q_OBJECT
public:
    explicit TUIP3TilkanLaj(QWidget* owner);
};

// Two row choices ("Eriteltynä", "Yhteenlaskettuna"), three sort items
// ("Asiakkaan mukaan", "Toimituspäivän mukaan", "Myyntilistan mukaan"; codes of
// BacklogSortList::ProductCustomers) and the stages (the product backlog).
class TUIP3TilkanTuoLaj : public TUIP3OrderBacklogPrompt {
    Q_OBJECT
public:
    explicit TUIP3TilkanTuoLaj(QWidget* owner);
};

// The four row choices and three sort items ("Tuotenumeron mukaan",
// "Tuotenimen mukaan", "Toimituspäivän mukaan", initially the third; codes of
// BacklogSortList::SupplierDeliveries); no stages (purchase orders).
class TUIP3ToimtilkanLaj : public TUIP3OrderBacklogPrompt {
    Q_OBJECT
public:
    explicit TUIP3ToimtilkanLaj(QWidget* owner);
};

} // namespace orvel
