/*
 * Builds a waybill entry dialog and a small parcel label dialog. The waybill's fields come from
 * one table whose order decides their place on screen and their slot among the remembered texts;
 * the constructor turns it into line edits that later code finds by name. Construction loads the
 * remembered texts, after which SetOrder writes a sales order's values over them, or SetBlankMode
 * lets the user pick the receiver with F5. A picked customer goes to the fields and back into the
 * caller's objects.
 */
#include "sales_windows/stagelists/waybill_dialogs.h"

#include "core/settings_company.h"
#include "core/settings_print_layouts.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_records.h"
#include "parties/picked_row.h"
#include "shell/lists/picker_factory.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include <algorithm>

namespace orvel {

namespace {

// One field: its group caption (a new group when set), its own label, its
// length, and whether it is one of the forty remembered texts (in order).
struct WaybillField {
    const char* group;
    // Becomes the widget's object name and the key Field() searches by. It is read as Latin-1,
    // while group and label are read as UTF-8, so keep names plain ASCII.
    const char* name;
    const char* label;
    // Used as the line edit's maximum length, which also cuts text set by code: a 35-character
    // name put into EditVastotnimi shows its first 30.
    int length;
    // The n-th true entry gets slot n of the remembered texts: slot 0 is EditLahasnro, slot 4
    // EditRahkulj1. Reordering these entries would load stored texts into the wrong fields, and
    // the number of true entries must match the size of WaybillTexts.
    bool remembered;
};

// Numbers are typed as text with the length of their masks.
const WaybillField kFields[] = {
    {"Myyntilista", "NumMyynlista", "", 8, false},
    {"Lähettäjä", "EditLahasnro", "Asnro", 10, true},
    {nullptr, "EditLahsopnro", "Sopnro", 10, true},
    {nullptr, "EditLahettaja", "", 30, false},
    {"Vastaanottaja", "EditVastasnro", "Asnro", 10, true},
    {nullptr, "EditVastsopnro", "Sopnro", 10, true},
    {nullptr, "EditVastotnimi", "", 30, false},
    {nullptr, "EditVastotos", "", 30, false},
    {nullptr, "EditVastotpuh", "Puh.", 20, false},
    {"Rahdinkuljettaja", "EditRahkulj1", "", 30, true},
    {nullptr, "EditRahkulj2", "", 30, true},
    {nullptr, "EditRahkulj3", "", 30, true},
    {nullptr, "EditRahkulj4", "", 30, true},
    {"Lähtöasema", "EditLahtoasema1", "", 30, true},
    {nullptr, "EditLahtoasema2", "", 30, true},
    {"Määräasema", "EditMaaraasema1", "", 30, true},
    {nullptr, "EditMaaraasema2", "", 30, true},
    {"Rahdinmaksaja", "EditRahdmaksasnro", "Asnro", 10, true},
    {nullptr, "EditRahdmakssopnro", "Sopnro", 10, true},
    {nullptr, "EditRahdmaks1", "", 30, true},
    {nullptr, "EditRahdmaks2", "", 30, true},
    {"Toimituslauseke", "EditToimlause1", "", 60, true},
    {nullptr, "EditToimlause2", "", 60, true},
    {"Kuljetusohjeet", "EditKuljohj1", "", 60, true},
    {nullptr, "EditKuljohj2", "", 60, true},
    {nullptr, "EditKuljohj3", "", 60, true},
    {nullptr, "EditKuljohj4", "", 60, true},
    {nullptr, "EditKuljohj5", "", 60, true},
    {"Muut tiedot", "EditMuuttiedot1", "", 60, true},
    {nullptr, "EditMuuttiedot2", "", 60, true},
    {nullptr, "EditMuuttiedot3", "", 60, true},
    {"Varaumat", "EditVaraumat1", "", 60, true},
    {nullptr, "EditVaraumat2", "", 60, true},
    {nullptr, "EditVaraumat3", "", 60, true},
    {nullptr, "EditVaraumat4", "", 60, true},
    {"Lähettäjän viite", "EditLahettajaviite", "", 30, true},
    {"Vastaanottajan viite", "EditVastotviite1", "", 30, false},
    {nullptr, "EditVastotviite2", "", 30, false},
    {"Lähetyspvm", "EditTilauspv", "", 10, false},
    {"Kollit", "EditMerkki1", "Merkki", 25, true},
    {nullptr, "EditMerkki2", "Merkki", 25, true},
    {nullptr, "EditMerkki3", "Merkki", 25, true},
    {nullptr, "EditLaji1", "Laji", 6, true},
    {nullptr, "EditLaji2", "Laji", 6, true},
    {nullptr, "EditLaji3", "Laji", 6, true},
    {nullptr, "EditSisalto1", "Sisältö, ulkomitat ja VAK merkinnät", 30, true},
    {nullptr, "EditSisalto2", "Sisältö, ulkomitat ja VAK merkinnät", 30, true},
    {nullptr, "EditSisalto3", "Sisältö, ulkomitat ja VAK merkinnät", 30, true},
    {nullptr, "NumKolliluku1", "Kolliluku", 4, false},
    {nullptr, "NumKolliluku2", "Kolliluku", 4, false},
    {nullptr, "NumKolliluku3", "Kolliluku", 4, false},
    {nullptr, "NumBrutto1", "Brutto, kg", 8, false},
    {nullptr, "NumBrutto2", "Brutto, kg", 8, false},
    {nullptr, "NumBrutto3", "Brutto, kg", 8, false},
    {nullptr, "NumTilavuus1", "Tilavuus, m3", 8, false},
    {nullptr, "NumTilavuus2", "Tilavuus, m3", 8, false},
    {nullptr, "NumTilavuus3", "Tilavuus, m3", 8, false},
    {"Yhteensä", "NumFinvaihto", "Vaihtokelpoisia FIN-lava kpl", 4, false},
    {nullptr, "NumKolliyht", "Kolliluku yht.", 4, false},
    {nullptr, "NumLavametri", "Lavametrit", 8, false},
    {nullptr, "NumBruttoyht", "Brutto yht. kg", 8, false},
    {nullptr, "NumTilavuusyht", "Til. yht. m3", 8, false},
};

// The groups go down two columns: the parties and stations on the left,
// clauses, instructions, parcels and totals on the right.
constexpr int kRightColumnFrom = 21; // EditToimlause1
// Zero-based positions in kFields, to be moved along when a field is added or removed before them.
// Positions 39 to 56 are 18 fields, six kinds of three, and the three of one kind must stay
// together.
constexpr int kParcelsFrom = 39;     // EditMerkki1
// Must point at an entry that starts a group, since the totals are laid out in a box of their own.
constexpr int kTotalsFrom = 57;      // NumFinvaihto

} // namespace

TUIP3Rahtikirja::TUIP3Rahtikirja(QWidget* owner, TVEK3Database* database) : TVEK3OK(owner), database_(database) {
    setObjectName(QStringLiteral("TUIP3Rahtikirja"));
    setWindowTitle(QStringLiteral("Rahtikirja"));
    QGridLayout* panel = PanelLayout();
    // Null until the first table entry opens a group, so that entry must have a caption.
    QGridLayout* group = nullptr;
    int groupRow = 0;
    int column = 0;
    int columnRow = 0;
    std::size_t rememberedIndex = 0;
    int index = 0;
    int bottomRow = 0;
    bool parcels = false;
    for (const WaybillField& field : kFields) {
        // The column changes here but the box does not, so this position must also start a group;
        // otherwise its fields would continue in the last box on the left. The left column's row
        // count is kept for placing the full-width boxes.
        if (index == kRightColumnFrom) {
            bottomRow = columnRow;
            column = 1;
            columnRow = 0;
        }
        if (field.group != nullptr) {
            auto* box = new QGroupBox(QString::fromUtf8(field.group));
            group = new QGridLayout(box);
            groupRow = 0;
            // Decided when a group opens and kept for its remaining fields.
            parcels = index >= kParcelsFrom;
            if (parcels) {
                // Parcel rows and totals run across the whole dialog, under both columns.
                bottomRow = std::max(bottomRow, columnRow);
                // With seven groups in each column, rows 0 to 6 are taken and the parcel box gets
                // row 7. bottomRow is then 8, still above columnRow, so the totals box lands on
                // row 8.
                panel->addWidget(box, bottomRow++, 0, 1, 2);
            } else {
                panel->addWidget(box, columnRow++, column);
            }
        }
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(field.name));
        edit->setMaxLength(field.length);
        const QString label = QString::fromUtf8(field.label);
        if (parcels && index < kTotalsFrom) {
            // Three parcel rows: one column per kind, its caption above.
            const int kind = (index - kParcelsFrom) / 3;
            // EditLaji2 is at position 43: 43 - 39 = 4, so kind is 1 and line is 1, which puts it
            // in grid column 1, row 2, below the caption in row 0.
            const int line = (index - kParcelsFrom) % 3;
            if (line == 0)
                group->addWidget(new QLabel(label), 0, kind);
            group->addWidget(edit, line + 1, kind);
        } else if (parcels) {
            const int at = index - kTotalsFrom;
            group->addWidget(new QLabel(label), 0, at);
            group->addWidget(edit, 1, at);
        } else {
            if (!label.isEmpty())
                group->addWidget(new QLabel(label), groupRow, 0);
            // Fields without a label still go to column 1, which keeps them aligned with the
            // labelled ones in the same group.
            group->addWidget(edit, groupRow++, 1);
        }
        fields_[edit->objectName()] = edit;
        if (field.remembered)
            remembered_[rememberedIndex++] = edit;
        ++index;
    }
    Field(QStringLiteral("EditTilauspv"))->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Needs the loop above to have filled remembered_.
    LoadDefaults();
    Field(QStringLiteral("EditLahettajaviite"))->setFocus();
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    auto* print = new QAction(QStringLiteral("Tulosta rahtikirja"), this);
    print->setObjectName(QStringLiteral("MenuF8"));
    print->setShortcut(QKeySequence(Qt::Key_F8));
    PopupOK->addAction(print);
    // Added to the dialog as well as the popup, so that F8 works while the menu is closed.
    addAction(print);
    // Only closes the dialog as accepted; the printing is left to the code that opened it.
    connect(print, &QAction::triggered, this, [this] { accept(); });
}

TUIP3Rahtikirja::~TUIP3Rahtikirja() {
    // Done in the destructor body, while the dialog that was given to the pickers as their owner
    // is still whole.
    pickers_.ReleaseAll();
}

// Turns on the F5 customer pick. Both pointers are kept without taking ownership, so the objects
// must outlive any pick made in this dialog; either may be null, and TakeCustomer then skips it.
void TUIP3Rahtikirja::SetBlankMode(DO3Asiakas* customer, COB1Myyntila* header) {
    customer_ = customer;
    header_ = header;
    blank_ = true;
    Field(QStringLiteral("EditVastotnimi"))->setFocus();
}

void TUIP3Rahtikirja::MenuF5Click() {
    if (!blank_)
        return;
    // focusWidget() also remembers the child that last had the focus in this dialog, so the test
    // still works when the command comes from a menu.
    QWidget* focus = focusWidget();
    if (focus != Field(QStringLiteral("EditVastotnimi")) && focus != Field(QStringLiteral("EditVastotos")))
        return;
    ShowPicker(pickers_, kCustomerPick, [this] { return CreateCustomerPicker(this, QString(), 0); });
}

// Copies the picked customer to the receiver fields and to the objects given to SetBlankMode.
// Street and postal address go to the header alone; without a delivery address they are empty and
// clear what the header held.
void TUIP3Rahtikirja::TakeCustomer(const DO3Asiakas& picked) {
    DO3Asiakas party;
    party.Assign(&picked);
    const DO3Sidososoite* address = party.GetDeliveryAddress();
    const QString street = address != nullptr ? address->LAHIOSOITE : QString();
    const QString postal = address != nullptr ? address->POSTIOSOITE : QString();
    if (customer_ != nullptr)
        customer_->Assign(&party);
    Field(QStringLiteral("EditVastotnimi"))->setText(party.NIMI);
    Field(QStringLiteral("EditVastotos"))->setText(party.NIMI2);
    Field(QStringLiteral("EditVastotpuh"))->setText(party.PUHELIN);
    if (header_ != nullptr) {
        // Taken from the customer, not from the line edits, so the header gets the names uncut by
        // the field lengths.
        header_->Toimnimi = party.NIMI;
        header_->Toimosasto = party.NIMI2;
        header_->Toimkatuos = street;
        header_->Toimpostios = postal;
    }
}

void TUIP3Rahtikirja::PickAccepted(int pickCode) {
    if (pickCode == kCustomerPick) {
        // The row has to be read before ChildClosed below releases the picker. If no row comes
        // back, or it is not a customer, the fields stay as they were and the picker is still
        // released.
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(kCustomerPick));
        if (const auto* party = dynamic_cast<const DO3Asiakas*>(row.get()))
            TakeCustomer(*party);
    }
    ChildClosed(pickCode);
}

void TUIP3Rahtikirja::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

// Gives null for a name that is not in kFields. The callers here use the result without a test, so
// their names must match the table exactly.
QLineEdit* TUIP3Rahtikirja::Field(const QString& name) const {
    const auto found = fields_.find(name);
    return found != fields_.end() ? found->second : nullptr;
}

// Reads the fields as they stand now, including edits and values written by SetOrder, in the slot
// order that LoadDefaults uses.
WaybillTexts TUIP3Rahtikirja::RememberedTexts() const {
    WaybillTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = remembered_[i]->text();
    return texts;
}

void TUIP3Rahtikirja::LoadDefaults() {
    const WaybillTexts texts = LoadWaybillDefaults(database_);
    for (std::size_t i = 0; i < texts.size(); ++i)
        remembered_[i]->setText(texts[i]);
}

int TUIP3Rahtikirja::SaveDefaults() {
    return SaveWaybillDefaults(RememberedTexts(), database_);
}

// Call it after construction: EditMaaraasema1 and EditMuuttiedot1 are remembered fields, and the
// order's values must replace the loaded defaults. Another LoadDefaults would overwrite them
// again.
void TUIP3Rahtikirja::SetOrder(const COB1Myyntila& order) {
    Field(QStringLiteral("NumMyynlista"))->setText(QString::number(order.Myyntilista));
    Field(QStringLiteral("EditLahettaja"))->setText(CompanyGroup().InvoicingName);
    Field(QStringLiteral("EditVastotnimi"))->setText(order.Toimnimi);
    Field(QStringLiteral("EditVastotos"))->setText(order.Toimosasto);
    Field(QStringLiteral("EditMaaraasema1"))->setText(order.Toimpostios);
    Field(QStringLiteral("EditVastotviite1"))->setText(order.Tilausnumero);
    Field(QStringLiteral("EditVastotviite2"))->setText(order.Tilausmerkki);
    // With the setting off, the remembered text stays in this field.
    if (PrintLayoutGroup().WaybillDeliveryNoteNo)
        Field(QStringLiteral("EditMuuttiedot1"))->setText(WaybillDeliveryNoteLine(order.Lahnumero));
}

// Asks for the parcel count, the label count and the number of the first label, each starting at
// 1. The label count is copied from the parcel count whenever editing of the latter finishes, even
// if unchanged: with 5 parcels and labels set to 3, passing through the parcel field again gives
// 5. The name and department labels start empty for the caller to fill.
TUIP3Kollitarra::TUIP3Kollitarra(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Kollitarra"));
    setWindowTitle(QStringLiteral("Kollitarrat"));
    QGridLayout* panel = PanelLayout();
    LblNimi = new QLabel;
    LblNimi->setObjectName(QStringLiteral("LblNimi"));
    LblOsasto = new QLabel;
    LblOsasto->setObjectName(QStringLiteral("LblOsasto"));
    panel->addWidget(LblNimi, 0, 0, 1, 2);
    panel->addWidget(LblOsasto, 1, 0, 1, 2);
    const auto number = [&](const char* name, const QString& label, int row) {
        auto* spin = new QSpinBox;
        spin->setObjectName(QString::fromLatin1(name));
        // The full signed 16-bit range, so zero and negative numbers can be entered and reach
        // whoever reads the values.
        spin->setRange(-32768, 32767);
        spin->setValue(1);
        panel->addWidget(new QLabel(label), row, 0);
        panel->addWidget(spin, row, 1);
        return spin;
    };
    NumKolleja = number("NumKolleja", QStringLiteral("Kolleja kpl"), 2);
    NumTarroja = number("NumTarroja", QStringLiteral("Tarroja"), 3);
    NumEnsitarra = number("NumEnsitarra", QStringLiteral("Ensimmäinen tarra nro"), 4);
    // Leaving the parcel count gives as many labels; the user may change it after.
    connect(NumKolleja, &QSpinBox::editingFinished, this, [this] { NumTarroja->setValue(NumKolleja->value()); });
    NumKolleja->setFocus();
}

} // namespace orvel
