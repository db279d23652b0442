/*
 * Builds the order backlog dialogs from up to three parts: product row choice, sort key and order
 * stages. The shared constructor creates just the parts asked for and leaves the pointers of the
 * others null, and the getters and setters rely on those null pointers to tell what the dialog
 * has. The subclasses at the end only pick captions and parts. Radio items are known by their
 * index, so the order of the caption lists is part of their meaning.
 */
#include "reports/framework/order_backlog_prompts.h"

#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Covers both a dialog without the group and an index the group lacks, since button() returns null
// for an unknown id.
void BacklogRelabel(QButtonGroup* group, int index, const QString& text) {
    if (group == nullptr)
        return;
    if (QAbstractButton* item = group->button(index); item != nullptr)
        item->setText(text);
}

QCheckBox* BacklogStageBox(QGroupBox* box, QVBoxLayout* layout, const QString& name, const OrderStage& stage) {
    auto* check = new QCheckBox(stage.caption, box);
    check->setObjectName(name);
    layout->addWidget(check);
    return check;
}

} // namespace

// The widgets get PanelForm or a group box as parent, so Qt frees them with the dialog and the
// member pointers own nothing.
TUIP3OrderBacklogPrompt::TUIP3OrderBacklogPrompt(QWidget* owner, const QString& name, const QStringList& rowItems,
                                                 const QStringList& sortItems, int sortColumns, bool withStages)
    : TVEK3OK(owner) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Lajittelu"));
    QWidget* previous = nullptr;
    // Links each widget to the one chained before it, so the tab order is the order of the calls:
    // row items, sort items, stages, then the two buttons. A part that is left out simply closes
    // the gap.
    auto chain = [&previous](QWidget* next) {
        if (previous != nullptr)
            setTabOrder(previous, next);
        previous = next;
    };
    if (!rowItems.isEmpty()) {
        RGTuote = new QGroupBox(QStringLiteral("Tuoterivien valinta"), PanelForm);
        TuoteItems = FillRadioBox(RGTuote, QStringLiteral("RGTuote"), rowItems, this, 1);
        PanelLayout()->addWidget(RGTuote, 0, 0);
        for (QAbstractButton* item : TuoteItems->buttons())
            chain(item);
    }
    if (!sortItems.isEmpty()) {
        RGLajittelu = new QGroupBox(QStringLiteral("Lajittelu"), PanelForm);
        LajitteluItems = FillRadioBox(RGLajittelu, QStringLiteral("RGLajittelu"), sortItems, this, sortColumns);
        // Two sort columns span the width of both upper boxes.
        PanelLayout()->addWidget(RGLajittelu, 1, 0, 1, sortColumns > 1 ? 2 : 1);
        for (QAbstractButton* item : LajitteluItems->buttons())
            chain(item);
    }
    if (withStages) {
        GBHuom = new QGroupBox(QStringLiteral("Tilauskantaan huomioidaan"), PanelForm);
        GBHuom->setObjectName(QStringLiteral("GBHuom"));
        auto* layout = new QVBoxLayout(GBHuom);
        // The boxes take their captions from OrderStages() by position. The order of that list
        // must therefore match the four members here, or a box would show the caption of another
        // stage.
        const auto& stages = OrderStages();
        CBLahelupa = BacklogStageBox(GBHuom, layout, QStringLiteral("CBLahelupa"), stages[0]);
        CBJalktoim = BacklogStageBox(GBHuom, layout, QStringLiteral("CBJalktoim"), stages[1]);
        CBLasklupa = BacklogStageBox(GBHuom, layout, QStringLiteral("CBLasklupa"), stages[2]);
        CBLaskutus = BacklogStageBox(GBHuom, layout, QStringLiteral("CBLaskutus"), stages[3]);
        // The stage box stands in the second column beside the radio groups, and in the first when
        // there are none. The top alignment keeps it at its own height instead of stretching it to
        // that of the neighbouring group.
        const bool alone = RGTuote == nullptr && RGLajittelu == nullptr;
        PanelLayout()->addWidget(GBHuom, 0, alone ? 0 : 1, Qt::AlignTop);
        for (QCheckBox* check : {CBLahelupa, CBJalktoim, CBLasklupa, CBLaskutus})
            chain(check);
    }
    chain(ButtonOk);
    chain(ButtonPer);
    // Both calls are made even for a group that was not built, so CheckRadio may be given a null
    // group here, as it is for TUIP3TilkanVal.
    SetProductRowItem(0);
    SetSortItem(0);
}

// checkedId() also gives -1 while no button is checked, so the result alone does not tell a
// missing group from an unchosen one.
int TUIP3OrderBacklogPrompt::ProductRowItem() const {
    return TuoteItems == nullptr ? -1 : TuoteItems->checkedId();
}

void TUIP3OrderBacklogPrompt::SetProductRowItem(int index) {
    CheckRadio(TuoteItems, index);
}

int TUIP3OrderBacklogPrompt::SortItem() const {
    return LajitteluItems == nullptr ? -1 : LajitteluItems->checkedId();
}

void TUIP3OrderBacklogPrompt::SetSortItem(int index) {
    CheckRadio(LajitteluItems, index);
}

OrderStageMask TUIP3OrderBacklogPrompt::StageMask() const {
    if (GBHuom == nullptr)
        return 0;
    // The arguments go in the same stage order as the boxes were built. The boxes are read even
    // after HideStageBox, because hiding leaves GBHuom set; the mask is then whatever was preset.
    return OrderStageMaskOf(CBLahelupa->isChecked(), CBJalktoim->isChecked(), CBLasklupa->isChecked(),
                            CBLaskutus->isChecked());
}

void TUIP3OrderBacklogPrompt::SetStageMask(OrderStageMask mask) {
    if (GBHuom == nullptr)
        return;
    // All four boxes are set, so a stage absent from the mask is unticked and nothing of the
    // earlier choice remains.
    CBLahelupa->setChecked(CountsStage(mask, kStageLahelupa));
    CBJalktoim->setChecked(CountsStage(mask, kStageJalktoim));
    CBLasklupa->setChecked(CountsStage(mask, kStageLasklupa));
    CBLaskutus->setChecked(CountsStage(mask, kStageLaskutus));
}

void TUIP3OrderBacklogPrompt::HideStageBox() {
    if (GBHuom == nullptr)
        return;
    GBHuom->hide();
    // Hiding the box does not resize the window by itself, so the dialog is fitted again to what
    // is left.
    adjustSize();
}

void TUIP3OrderBacklogPrompt::SetProductRowItemText(int index, const QString& text) {
    BacklogRelabel(TuoteItems, index, text);
}

void TUIP3OrderBacklogPrompt::SetSortItemText(int index, const QString& text) {
    BacklogRelabel(LajitteluItems, index, text);
}

TUIP3TilkanVal::TUIP3TilkanVal(QWidget* owner)
    : TUIP3OrderBacklogPrompt(owner, QStringLiteral("TUIP3TilkanVal"), {}, {}, 1, true) {}

namespace {

// The positions must follow the values of ProductRowChoice, because RowChoice and SetRowChoice
// convert between the enum and the item index.
QStringList BacklogFourRowItems() {
    return {QStringLiteral("Varastotuotteet"), QStringLiteral("Varastotuotteet yht."),
            QStringLiteral("Kaikki tuoterivit"), QStringLiteral("Kaikki tuoterivit yht.")};
}

} // namespace

// The index of a sort caption is what SortItem returns to the report, so inserting or moving one
// changes the meaning of the codes after it. Two sort columns make that box span the grid under
// both the row choice and the stages.
TUIP3TilkanLaj::TUIP3TilkanLaj(QWidget* owner)
    : TUIP3OrderBacklogPrompt(owner, QStringLiteral("TUIP3TilkanLaj"), BacklogFourRowItems(),
                              {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan"),
                               QStringLiteral("Toimituspäivän mukaan"), QStringLiteral("Myyntilistan mukaan")},
                              2, true) {}

// Its row group has two items, so callers use ProductRowItem here (0 for the first caption, 1 for
// the second) and not RowChoice.
TUIP3TilkanTuoLaj::TUIP3TilkanTuoLaj(QWidget* owner)
    : TUIP3OrderBacklogPrompt(owner, QStringLiteral("TUIP3TilkanTuoLaj"),
                              {QStringLiteral("Eriteltynä"), QStringLiteral("Yhteenlaskettuna")},
                              {QStringLiteral("Asiakkaan mukaan"), QStringLiteral("Toimituspäivän mukaan"),
                               QStringLiteral("Myyntilistan mukaan")},
                              1, true) {}

TUIP3ToimtilkanLaj::TUIP3ToimtilkanLaj(QWidget* owner)
    : TUIP3OrderBacklogPrompt(owner, QStringLiteral("TUIP3ToimtilkanLaj"), BacklogFourRowItems(),
                              {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan"),
                               QStringLiteral("Toimituspäivän mukaan")},
                              1, false) {
    // The base constructor has already checked item 0. This has to follow it, when the sort group
    // exists, to replace that with the list's own starting item.
    SetSortItem(BacklogInitialSortItem(BacklogSortList::SupplierDeliveries));
}

} // namespace orvel
