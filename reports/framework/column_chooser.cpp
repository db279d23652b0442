/*
 * Lets the user pick, order, rename and size the columns of a list in a modal dialog. The dialog's
 * own copy of the column lists is the truth and the two list boxes only mirror it: a click handler
 * reads the current row, changes the lists and refills the boxes from them. A second small dialog
 * asks for the caption and width of one chosen column, and its answer is written to the lists only
 * on OK.
 */
#include "reports/framework/column_chooser.h"

#include "platform/ui/form_building.h"
#include "shell/dialogs/dialog_keys.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace orvel {

namespace {

// Sizes at the 8-point font: the dialog's client area and each list box.
constexpr int kVapaarapWidth = 345;
constexpr int kVapaarapHeight = 312;
constexpr int kVapaarapBoxWidth = 121;
constexpr int kVapaarapBoxHeight = 241;
constexpr int kVapaarapKenttaWidth = 350;
constexpr int kVapaarapKenttaHeight = 90;

QPushButton* ChooserButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a Qt dialog are auto-default, so Enter could press one of these when it has
    // the focus. Switched off, Enter does not move columns by accident.
    button->setAutoDefault(false);
    return button;
}

QListWidget* ChooserColumnBox(QWidget* parent, const QString& name) {
    auto* box = new QListWidget(parent);
    box->setObjectName(name);
    box->setMinimumSize(kVapaarapBoxWidth, kVapaarapBoxHeight);
    return box;
}

// Entries go in by list order, so a row number in the box is also the index in the list; the click
// handlers depend on that. The clear also drops the current row, which a handler must set again if
// it wants to keep it.
void FillChooserBox(QListWidget* box, const std::vector<gridKentta>& list) {
    box->clear();
    for (const gridKentta& entry : list)
        box->addItem(entry.Caption);
}

// The row that holds OK and Peruuta.
QBoxLayout* OkButtonRowOf(TVEK3OK* dialog) {
    // The row is recognised by the cancel button it holds: indexOf gives -1 for a layout without
    // it.
    for (QBoxLayout* layout : dialog->PanelForm->findChildren<QBoxLayout*>()) {
        if (layout->indexOf(dialog->ButtonPer) >= 0)
            return layout;
    }
    // The constructor tests for null before it adds ButtonEdit to the row.
    return nullptr;
}

} // namespace

TUIP3Vapaarap::TUIP3Vapaarap(QWidget* owner, const QString& caption, const FreeFormColumnLists& lists)
    : TVEK3OK(owner), lists_(lists) {
    setObjectName(QStringLiteral("TUIP3Vapaarap"));
    setWindowTitle(caption);
    resize(kVapaarapWidth, kVapaarapHeight);

    VaihtoehtoLista = ChooserColumnBox(PanelForm, QStringLiteral("VaihtoehtoLista"));
    ValitutLista = ChooserColumnBox(PanelForm, QStringLiteral("ValitutLista"));
    BtnLisaaKaikki = ChooserButton(PanelForm, QStringLiteral("BtnLisaaKaikki"), QStringLiteral(">>"));
    BtnLisaa = ChooserButton(PanelForm, QStringLiteral("BtnLisaa"), QStringLiteral(">"));
    BtnPoista = ChooserButton(PanelForm, QStringLiteral("BtnPoista"), QStringLiteral("<"));
    BtnPoistaKaikki = ChooserButton(PanelForm, QStringLiteral("BtnPoistaKaikki"), QStringLiteral("<<"));
    // An up and a down arrow drawn with slashes.
    BtnYlos = ChooserButton(PanelForm, QStringLiteral("BtnYlos"), QStringLiteral("/\\"));
    BtnAlas = ChooserButton(PanelForm, QStringLiteral("BtnAlas"), QStringLiteral("\\/"));
    ButtonEdit = ChooserButton(PanelForm, QStringLiteral("ButtonEdit"), QStringLiteral("Muokkaa"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {BtnLisaaKaikki, BtnLisaa, BtnPoista, BtnPoistaKaikki})
        moves->addWidget(button);
    moves->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(BtnYlos);
    order->addWidget(BtnAlas);
    order->addStretch();
    auto* boxes = new QHBoxLayout;
    // The two boxes have stretch 1 and the button columns none, so extra width is shared by the
    // boxes.
    boxes->addWidget(VaihtoehtoLista, 1);
    boxes->addLayout(moves);
    boxes->addWidget(ValitutLista, 1);
    boxes->addLayout(order);
    PanelLayout()->addLayout(boxes, 0, 0);
    if (QBoxLayout* row = OkButtonRowOf(this))
        row->addWidget(ButtonEdit);

    connect(BtnLisaaKaikki, &QPushButton::clicked, this, [this] { BtnLisaaKaikkiClick(); });
    connect(BtnLisaa, &QPushButton::clicked, this, [this] { BtnLisaaClick(); });
    connect(BtnPoista, &QPushButton::clicked, this, [this] { BtnPoistaClick(); });
    connect(BtnPoistaKaikki, &QPushButton::clicked, this, [this] { BtnPoistaKaikkiClick(); });
    connect(BtnYlos, &QPushButton::clicked, this, [this] { BtnYlosClick(); });
    connect(BtnAlas, &QPushButton::clicked, this, [this] { BtnAlasClick(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });

    // The first fill comes last, since both boxes must exist by then.
    FillAvailableBox();
    FillSelectedBox();
}

void TUIP3Vapaarap::FillAvailableBox() {
    FillChooserBox(VaihtoehtoLista, lists_.AvailableColumns);
}

void TUIP3Vapaarap::FillSelectedBox() {
    FillChooserBox(ValitutLista, lists_.SelectedColumns);
}

void TUIP3Vapaarap::BtnLisaaKaikkiClick() {
    lists_.AddAll();
    FillAvailableBox();
    FillSelectedBox();
}

void TUIP3Vapaarap::BtnLisaaClick() {
    // currentRow is -1 when no line is chosen, and then nothing is moved. After a move both boxes
    // are refilled, because the column leaves one list and enters the other.
    const int index = VaihtoehtoLista->currentRow();
    if (index < 0)
        return;
    lists_.Add(index);
    FillAvailableBox();
    FillSelectedBox();
}

void TUIP3Vapaarap::BtnPoistaClick() {
    const int index = ValitutLista->currentRow();
    if (index < 0)
        return;
    lists_.Remove(index);
    FillAvailableBox();
    FillSelectedBox();
}

void TUIP3Vapaarap::BtnPoistaKaikkiClick() {
    lists_.RemoveAll();
    FillAvailableBox();
    FillSelectedBox();
}

void TUIP3Vapaarap::BtnYlosClick() {
    const int index = ValitutLista->currentRow();
    // MoveUp returns the row where the column now stands. The same index back means that nothing
    // moved, and the box is left as it is.
    const int moved = lists_.MoveUp(index);
    if (moved == index)
        return;
    FillSelectedBox();
    // The refill dropped the current row. Choosing the new one lets repeated clicks carry the same
    // column on: if it went from row 3 to 2, the next click starts at 2.
    ValitutLista->setCurrentRow(moved);
}

void TUIP3Vapaarap::BtnAlasClick() {
    const int index = ValitutLista->currentRow();
    // The mirror of BtnYlosClick. Only the right box is refilled, since the order of the chosen
    // columns does not touch the available ones.
    const int moved = lists_.MoveDown(index);
    if (moved == index)
        return;
    FillSelectedBox();
    ValitutLista->setCurrentRow(moved);
}

void TUIP3Vapaarap::ButtonEditClick() {
    const int index = ValitutLista->currentRow();
    // The upper bound is tested as well because the index goes straight into the vector below,
    // which does no check of its own.
    if (index < 0 || index >= static_cast<int>(lists_.SelectedColumns.size()))
        return;
    const gridKentta& entry = lists_.SelectedColumns[static_cast<std::size_t>(index)];
    // Owned here although it has a parent, so each edit dialog is gone when the handler ends
    // instead of piling up until the chooser closes.
    auto editor = std::make_unique<TUIP3VapaarapKentta>(this);
    editor->SetNameText(entry.Caption);
    editor->NumLeveys->SetValue(entry.Width);
    if (editor->exec() != kModalResultOk)
        return;
    // The width comes back as a floating number and is rounded to the nearest whole, so 119.6
    // would become 120 and not 119. The reference entry is not used after this call, which changes
    // the list.
    lists_.Edit(index, editor->EditNimi->text(), static_cast<std::int32_t>(std::lround(editor->NumLeveys->Value())));
    FillSelectedBox();
    ValitutLista->setCurrentRow(index);
}

TUIP3VapaarapKentta::TUIP3VapaarapKentta(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3VapaarapKentta"));
    setWindowTitle(QStringLiteral("Sarake"));
    resize(kVapaarapKenttaWidth, kVapaarapKenttaHeight);
    EditNimi = new QLineEdit(PanelForm);
    EditNimi->setObjectName(QStringLiteral("EditNimi"));
    // The limit holds for text set in code too: a longer caption passed to SetNameText is cut to
    // this length.
    EditNimi->setMaxLength(FreeFormColumnLists::kCaptionLength);
    NumLeveys = new NumberEdit(0, FreeFormColumnLists::kMinWidth, FreeFormColumnLists::kMaxWidth, PanelForm);
    NumLeveys->setObjectName(QStringLiteral("NumLeveys"));
    // Six digits are just enough for the largest width, 999999.
    NumLeveys->setMaxLength(6);
    AddFieldRow(PanelLayout(), QStringLiteral("LabelNimi"), QStringLiteral("Nimi"), EditNimi);
    AddFieldRow(PanelLayout(), QStringLiteral("LabelLeveys"), QStringLiteral("Leveys"), NumLeveys);
}

void TUIP3VapaarapKentta::SetNameText(const QString& text) {
    EditNimi->setText(text);
}

} // namespace orvel
