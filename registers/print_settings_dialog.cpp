/*
 * Builds the tabbed dialog for the print settings, plus a small dialog for the parcel-label
 * defaults. The pages are built largely from constant tables that pair a control's caption and
 * object name with a pointer to its setting. The same tables drive construction, showing the
 * stored values and taking them back. All pages must exist before values are shown, and each
 * document page is matched to its table line by index, so both lists keep one order. Layout
 * picking, font choosing and the waybill defaults go through replaceable hooks, and what the user
 * picks lands in the controls first, reaching the settings in ControlsToSettings. The parcel-label
 * defaults take another path: they are read and written directly in the setup table, in a
 * transaction of their own.
 */
#include "registers/print_settings_dialog.h"

#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "registers/registers_log.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <variant>
#include <vector>

namespace orvel {

namespace {

using namespace settings_form;
using S = SettingsValues;

// Holds the one picker hook as a function-local static, built on first use. It starts empty, and
// OpenLayoutPicker then does nothing.
LayoutPickerHook& LayoutPicker() {
    static LayoutPickerHook hook;
    return hook;
}
// Same storage pattern as the picker hook, but an empty hook has a fallback here: ChooseFont opens
// Qt's own font dialog.
FontChooserHook& FontChooser() {
    static FontChooserHook hook;
    return hook;
}
// While this hook is empty, the waybill page's "Oletustiedot" button is shown but a click on it
// has no effect.
WaybillDefaultsHook& WaybillDefaults() {
    static WaybillDefaultsHook hook;
    return hook;
}

constexpr double kMaxOffset = 999.9;  // each part of a packed pair stays below 1000 mm
constexpr double kMinHeight = -499.9; // header and footer may shrink the layout part
constexpr double kMaxHeight = 500.0;

// A document's option flag: either a member of the settings or the flag of
// the document's own layout.
struct OptionDefinition {
    // Stored as UTF-8 because of the Finnish letters, so it must be converted with fromUtf8; the
    // ASCII control codes use fromLatin1.
    const char* caption;
    // Each line in the tables sets exactly one of these two pointers. OptionFlag tests layoutFlag
    // first and otherwise dereferences setting, so a line with neither would dereference a null
    // member pointer.
    bool S::*setting = nullptr;
    bool DocumentPrintLayout::*layoutFlag = nullptr;
};

// One line describes one document page: what its controls are called, which settings they show and
// which optional parts the page has. A new document with the usual controls needs only a new line,
// but its position matters, see BuildDocumentPages.
struct DocumentDefinition {
    const char* caption;
    const char* code; // names the page's controls: CB<code>Tulostin, Num<code>Lomake, ...
    // Object name of the "..." button beside the layout number. Null leaves the button out; the
    // two lines that do so also have printType 0, for which no picker opens.
    const char* layoutButton;
    const char* layoutLabel;
    const char* copiesLabel;
    // Pointers to members rather than to values, so that the same line serves both reading from a
    // const settings object and writing to a mutable one.
    QString S::*printer;
    DocumentPrintLayout S::*layout;
    bool hasPriceMode; // false: the page has no price choice
    // When false, priceMode stays null on the page, and both showing and saving skip it, which
    // leaves the stored PriceMode as it was.
    bool grossPrices;  // the delivery note's four price choices
    // The order decides both the position on the page and the object name, which ends in a running
    // number from 1. Inserting a line in the middle therefore renames the boxes after it.
    std::vector<OptionDefinition> options;
    // The kind handed to the layout picker; 0 means that the document has no layouts to pick from,
    // and OpenLayoutPicker returns at once.
    int printType;
};

// Values is S or const S.
template <typename Values> auto& OptionFlag(Values& s, const DocumentDefinition& document, std::size_t n) {
    // The index n is not checked. Callers loop over document.options, and the page's check boxes
    // were made from that same list, so the n-th box and the n-th flag belong together.
    const OptionDefinition& option = document.options[n];
    // A layout flag needs two steps: first the document's own layout within the settings, then the
    // flag within that layout. This is how nine "esipainettu" lines can share the one Preprinted
    // member and still reach nine different flags.
    if (option.layoutFlag != nullptr)
        return (s.*document.layout).*option.layoutFlag;
    // Returned by reference, so SettingsToControls reads through it while ControlsToSettings
    // assigns to it. With const settings the reference is const too.
    return s.*option.setting;
}

// The list of document pages in tab order, built once on first use. SettingsToControls and
// ControlsToSettings pair line i with Documents[i], and BuildDocumentPages tests for the positions
// 0, 1, 4 and 5, so moving or inserting a line means adjusting those tests as well.
const std::vector<DocumentDefinition>& DocumentDefinitions() {
    static const std::vector<DocumentDefinition> documents = {
        {"Käteislasku",
         "Kat",
         "SBKatlasku",
         "Käteislaskulomake",
         "Käteislaskukappaleita",
         &S::CashInvoicePrinter,
         &S::CashInvoiceLayout,
         true,
         false,
         {{"Käteislasku esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Laskuteksti käteislaskuun", &S::CashInvoiceInvoiceText},
          {"IBAN/ BIC tilitiedot käteislaskuun", &S::CashInvoiceIbanBic}},
         8},
        {"Lasku",
         "Las",
         "SBLasku",
         "Laskulomake",
         "Laskukappaleita",
         &S::InvoicePrinter,
         &S::InvoiceLayout,
         true,
         false,
         {{"Lasku esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Laskuteksti laskuun", &S::InvoiceText},
          {"Pankkiviivakoodi laskuun", &S::InvoiceBankBarcode}},
         2},
        {"Lähete",
         "Lah",
         "SBLahete",
         "Lähetelomake",
         "Lähetekappaleita",
         &S::DeliveryNotePrinter,
         &S::DeliveryNoteLayout,
         true,
         true,
         {{"Lähete esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Läheteteksti lähetteeseen", &S::DeliveryNoteText},
          {"Hinnat lähetteessä", &S::DeliveryNotePrices},
          {"Viivakoodi lähetteessä", &S::DeliveryNoteBarcode},
          {"Pankkitilitiedot lähetteeseen", &S::DeliveryNoteBankAccount}},
         1},
        {"Postipakettikortti",
         "Pos",
         nullptr,
         "Postipakettilomake",
         "Korttikappaleita",
         &S::ParcelCardPrinter,
         &S::ParcelCardLayout,
         false,
         false,
         {{"Postipakettikortti esipainettu", nullptr, &DocumentPrintLayout::Preprinted}},
         0},
        {"Rahtikirja",
         "Rah",
         nullptr,
         "Rahtikirjalomake",
         "Rahtikirjakappaleita",
         &S::WaybillPrinter,
         &S::WaybillLayout,
         false,
         false,
         {{"Rahtikirja esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Lähetenro muihin tietohin", &S::WaybillDeliveryNoteNo}},
         0},
        {"Tilausvahvistus",
         "Vah",
         "SBVahvis",
         "Tilausvahvistuslomake",
         "Tilausvahvistuskappaleita",
         &S::OrderConfirmationPrinter,
         &S::OrderConfirmationLayout,
         true,
         false,
         {{"Tilausvahvistus esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Klausuli tilausvahvistukseen", &S::OrderConfirmationClause},
          {"Viivakoodi tilausvahvistukseen", &S::OrderConfirmationBarcode},
          {"Pankkitilitiedot tilausvahvistukseen", &S::OrderConfirmationBankAccount}},
         3},
        {"Työmääräin",
         "Tyo",
         "SBMaarain",
         "Työmääräinlomake",
         "Työmääräinkappaleita",
         &S::WorkOrderPrinter,
         &S::WorkOrderLayout,
         false,
         false,
         {{"Työmääräin esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Tulostetaan toimitettu tuoteriville", &S::WorkOrderDelivered},
          {"Pankkitilitiedot työmääräimeen", &S::WorkOrderBankAccount}},
         4},
        {"Ostotilaus",
         "Ost",
         "SBOstotil",
         "Ostotilauslomake",
         "Ostotilauskappaleita",
         &S::PurchaseOrderPrinter,
         &S::PurchaseOrderLayout,
         true,
         false,
         {{"Ostotilaus esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Ostoteksti ostotilaukseen", &S::PurchaseOrderText},
          {"Pankkitilitiedot ostotilaukseen", &S::PurchaseOrderBankAccount}},
         5},
        {"Tarjous",
         "Tar",
         "SBTarjous",
         "Tarjouslomake",
         "Tarjouskappaleita",
         &S::OfferPrinter,
         &S::OfferLayout,
         true,
         false,
         {{"Tarjous esipainettu", nullptr, &DocumentPrintLayout::Preprinted},
          {"Klausuli tarjoukseen", &S::OfferClause},
          {"Pankkitilitiedot tarjoukseen", &S::OfferBankAccount}},
         6},
    };
    return documents;
}

// One font row: its caption, the stem of its control names and the settings behind it. The code
// "RapYrfont", for instance, gives the controls EditRapYrfontName, NumRapYrfontKoko and
// SBRapYrfont.
struct FontDefinition {
    const char* caption;
    const char* code;
    QString S::*name;
    std::int16_t S::*size;
    std::int16_t S::*style; // null for list prints and labels
};

// Line i belongs to ReportFonts[i] when the row is built, shown and saved, so the order here is
// also the order on the page.
const std::array<FontDefinition, 3> kReportFonts = {{
    {"Yritysnimen fontti ja koko", "RapYrfont", &S::ReportTitleFontName, &S::ReportTitleFontSize, nullptr},
    {"Otsikon fontti ja koko", "RapOtsfont", &S::ReportHeadingFontName, &S::ReportHeadingFontSize, nullptr},
    {"Tietojen fontti ja koko", "RapDatafont", &S::ReportDataFontName, &S::ReportDataFontSize, nullptr},
}};
// Only the caption and code of this line are used by AddFont. Showing and saving name
// LabelFontName and LabelFontSize directly, so changing the setting pointers here would not
// redirect them.
const FontDefinition kLabelFont = {"Tarran fontti ja koko", "TarTarrfont", &S::LabelFontName, &S::LabelFontSize,
                                   nullptr};
// These lines have a style setting as well, which is why their rows are made with document set to
// true: only then does ChooseFont apply and keep bold, italic and underline.
const std::array<FontDefinition, 6> kDocumentFonts = {{
    {"Yritysnimen fontti ja koko", "DocYritys", &S::DocCompanyFontName, &S::DocCompanyFontSize,
     &S::DocCompanyFontStyle},
    {"Otsikon fontti ja koko", "DocOtsikko", &S::DocHeadingFontName, &S::DocHeadingFontSize, &S::DocHeadingFontStyle},
    {"Normaali fontti ja koko", "DocNorm", &S::DocNormalFontName, &S::DocNormalFontSize, &S::DocNormalFontStyle},
    {"Pienennetty fontti ja koko", "DocPien", &S::DocSmallFontName, &S::DocSmallFontSize, &S::DocSmallFontStyle},
    {"Tuoterivien fontti ja koko", "DocRivi", &S::DocRowFontName, &S::DocRowFontSize, &S::DocRowFontStyle},
    {"Asiakasnimen fontti ja koko", "DocAsiak", &S::DocCustomerFontName, &S::DocCustomerFontSize,
     &S::DocCustomerFontStyle},
}};

using T = TUIA4Tulostus;

// A number field of a page bound to one setting: made, shown and read back
// from its line. A QDoubleSpinBox has one decimal; both start at 0.
struct BoundNumber {
    // The table lines are read by three functions: AddNumbers creates the controls, ShowNumbers
    // fills them and TakeNumbers reads them back. A line added to a table thus takes part in all
    // three without further code.
    const char* caption;
    const char* name;
    // Upper limit of the field, held as double for both kinds of control. For a QSpinBox it is
    // cast to int, so a limit with a fraction would be cut: 99.9 would become 99.
    double maximum;
    // The kind of pointer chosen here decides which control AddNumbers creates, a decimal field or
    // a whole-number one.
    std::variant<QDoubleSpinBox * T::*, QSpinBox * T::*> control;
    // The setting's type is independent of the control's. Values travel between the two as double,
    // which holds every 16- and 32-bit integer exactly.
    std::variant<double S::*, std::int16_t S::*, std::int32_t S::*> setting;
};

// "Kollitarra", in the order of the page.
const std::vector<BoundNumber> kParcelLabelNumbers = {
    {"Vasen marginaali mm", "NumKolVasmarg", kMaxOffset, &T::NumKolVasmarg, &S::ParcelLabelLeftMargin},
    {"Oikea marginaali mm", "NumKolOikmarg", kMaxOffset, &T::NumKolOikmarg, &S::ParcelLabelRightMargin},
    {"Ylämarginaali mm", "NumKolYlamarg", kMaxOffset, &T::NumKolYlamarg, &S::ParcelLabelTopMargin},
    {"Alamarginaali mm", "NumKolAlamarg", kMaxOffset, &T::NumKolAlamarg, &S::ParcelLabelBottomMargin},
    {"Ylä/alareuna tarrassa mm", "NumKolYlareuna", kMaxOffset, &T::NumKolYlareuna, &S::ParcelLabelTopEdge},
    {"Vasen reuna tarrassa mm", "NumKolVasreuna", kMaxOffset, &T::NumKolVasreuna, &S::ParcelLabelLeftEdge},
    {"Tarroja kpl vaaka", "NumKolTarvaaka", 99, &T::NumKolTarvaaka, &S::ParcelLabelsAcross},
    {"Tarroja kpl pysty", "NumKolTarpysty", 99, &T::NumKolTarpysty, &S::ParcelLabelsDown},
    {"Tarraleveys mm", "NumKolTarleveys", 999.9, &T::NumKolTarleveys, &S::ParcelLabelWidth},
    {"Tarrakorkeus", "NumKolTarkorkeus", 999.9, &T::NumKolTarkorkeus, &S::ParcelLabelHeight},
};
// "Raportit", under the fonts.
const std::vector<BoundNumber> kReportNumbers = {
    {"Vasen marginaali mm", "NumRapVasmarg", kMaxOffset, &T::NumRapVasmarg, &S::ReportLeftMargin},
    {"Oikea marginaali mm", "NumRapOikeamarg", kMaxOffset, &T::NumRapOikeamarg, &S::ReportRightMargin},
    {"Ylämarginaali mm", "NumRapYlamarg", kMaxOffset, &T::NumRapYlamarg, &S::ReportTopMargin},
    {"Alamarginaali mm", "NumRapAlamarg", kMaxOffset, &T::NumRapAlamarg, &S::ReportBottomMargin},
    {"Tulostetaan kopiota", "NumRapKopiota", 999, &T::NumRapKopiota, &S::ReportCopies},
};
// "Tarra", under the font.
const std::vector<BoundNumber> kLabelNumbers = {
    {"Vasen marginaali mm", "NumTarVasmarg", kMaxOffset, &T::NumTarVasmarg, &S::LabelLeftMargin},
    {"Oikea marginaali mm", "NumTarOikeamarg", kMaxOffset, &T::NumTarOikeamarg, &S::LabelRightMargin},
    {"Ylämarginaali mm", "NumTarYlamarg", kMaxOffset, &T::NumTarYlamarg, &S::LabelTopMargin},
    {"Alamarginaali mm", "NumTarAlamarg", kMaxOffset, &T::NumTarAlamarg, &S::LabelBottomMargin},
    {"Ylä/alareuna tarrassa mm", "NumTarYlareuna", kMaxOffset, &T::NumTarYlareuna, &S::LabelTopEdge},
    {"Vasen reuna tarrassa mm", "NumTarVasreuna", kMaxOffset, &T::NumTarVasreuna, &S::LabelLeftEdge},
    {"Tarroja kpl vaaka", "NumTarVaaka", 99, &T::NumTarVaaka, &S::LabelsAcross},
    {"Tarroja kpl pysty", "NumTarPysty", 99, &T::NumTarPysty, &S::LabelsDown},
};
// "Fontit", under the fonts.
const std::vector<BoundNumber> kDocumentNumbers = {
    {"Logon leveys mm", "NumDocLogoLeveys", 999, &T::NumDocLogoLeveys, &S::LogoWidth},
    {"Logon korkeus mm", "NumDocLogoKorkeus", 999, &T::NumDocLogoKorkeus, &S::LogoHeight},
    {"Tuoteviivakoodin leveys mm", "NumDocViivakoodiLeveys", 999, &T::NumDocViivakoodiLeveys, &S::ProductBarcodeWidth},
    {"Tuoteviivakoodin korkeus mm", "NumDocViivakoodiKorkeus", 999, &T::NumDocViivakoodiKorkeus,
     &S::ProductBarcodeHeight},
};

// Joins the parts into an object name: "Num", "Kat" and "Lomake" give "NumKatLomake". The parts
// must be plain Latin-1, which the codes in the tables are.
QString Name(const char* prefix, const char* code, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::fromLatin1(code) + QString::fromLatin1(suffix);
}

// Creates a page at the end of the tabs or, when given an existing page, only recaptions and
// renames it. The reused page must already be a tab of this control, since its caption is set
// through its index.
QWidget* NewPage(QTabWidget* pages, QWidget* reuse, const QString& caption, const QString& name) {
    QWidget* page = reuse;
    if (page == nullptr) {
        page = new QWidget(pages);
        pages->addTab(page, caption);
    } else {
        pages->setTabText(pages->indexOf(page), caption);
    }
    // The name is set in both cases, so a reused page loses the object name it had before unless
    // the caller passes the same one.
    page->setObjectName(name);
    return page;
}

// Returned without a parent; the caller has to add it to a page's layout, which then takes
// ownership. The growth policy keeps short number fields from being stretched across the whole
// page.
QFormLayout* NewPageForm() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

// A page of two columns: the form on the left, a column of boxes on the
// right, both at the top; the rest of the page stays empty.
struct PageColumns {
    QFormLayout* form;
    QVBoxLayout* right;
};
// Installs a grid as the page's layout and puts the two columns into it, so it may be called once
// per page: a widget takes only one layout. The returned pointers are owned by the grid.
PageColumns SplitPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    PageColumns columns{NewPageForm(), new QVBoxLayout};
    grid->addLayout(columns.form, 0, 0, Qt::AlignTop);
    grid->addLayout(columns.right, 0, 1, Qt::AlignTop);
    // Column 2 and row 1 hold nothing. Giving them the only stretch lets them take up the spare
    // room, so the form and the boxes stay together at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    return columns;
}

// Makes the row of name, size and "..." button and returns its controls. The button is not
// connected here, because the result is returned by value and the click handler needs the place
// where the caller finally keeps it.
TUIA4Tulostus::FontControls AddFont(QFormLayout* form, const FontDefinition& definition, bool document) {
    TUIA4Tulostus::FontControls role;
    role.document = document;
    role.name = new QLineEdit;
    role.name->setObjectName(Name("Edit", definition.code, "Name"));
    role.name->setMaxLength(120);
    // Name and size are for display only and change through ChooseFont. This keeps them in step
    // with a document font's style, which has no control of its own in the row.
    role.name->setReadOnly(true);
    role.name->setMinimumWidth(role.name->fontMetrics().averageCharWidth() * 24);
    role.size = new QSpinBox;
    role.size->setObjectName(Name("Num", definition.code, "Koko"));
    // Size 0 is allowed and stands for no given size: ChooseFont turns it into -1, for which QFont
    // takes the system's default size.
    role.size->setRange(0, 999);
    role.size->setReadOnly(true);
    role.size->setButtonSymbols(QAbstractSpinBox::NoButtons);
    role.button = new QToolButton;
    role.button->setObjectName(Name("SB", definition.code));
    role.button->setText(QStringLiteral("..."));
    auto* row = new QHBoxLayout;
    row->addWidget(role.name);
    row->addWidget(role.size);
    row->addWidget(role.button);
    row->addStretch();
    form->addRow(QString::fromUtf8(definition.caption), row);
    return role;
}

// Adds the table's fields to the form, in its order, into the dialog's members.
void AddNumbers(T& dialog, QFormLayout* form, const std::vector<BoundNumber>& numbers) {
    for (const BoundNumber& number : numbers) {
        const QString caption = QString::fromUtf8(number.caption);
        const QString name = QString::fromLatin1(number.name);
        // The variant's type picks the branch. Both kinds start at 0, so no negative number can be
        // entered in these fields, unlike the header and footer heights of the document pages.
        if (auto* decimal = std::get_if<QDoubleSpinBox * T::*>(&number.control))
            dialog.*(*decimal) = AddDecimal(form, caption, name, 0, number.maximum, 1);
        else
            dialog.*std::get<QSpinBox * T::*>(number.control) =
                AddInt(form, caption, name, 0, static_cast<int>(number.maximum));
    }
}

// Reads either kind of control as a double, so that TakeNumbers needs no branch for the control,
// only one for the setting's type.
double BoundControlValue(const T& dialog, const BoundNumber& number) {
    return std::visit([&](auto control) { return static_cast<double>((dialog.*control)->value()); }, number.control);
}

// Setting a value does not widen the field: a stored number beyond the limits is shown as the
// nearest limit. With a maximum of 99, a stored 120 appears as 99, and TakeNumbers would then
// store 99.
void ShowNumbers(T& dialog, const SettingsValues& s, const std::vector<BoundNumber>& numbers) {
    for (const BoundNumber& number : numbers) {
        // The generic lambda is instantiated for each of the three setting types, so one loop
        // serves double, 16-bit and 32-bit settings.
        const double value = std::visit([&](auto setting) { return static_cast<double>(s.*setting); }, number.setting);
        if (auto* decimal = std::get_if<QDoubleSpinBox * T::*>(&number.control))
            (dialog.*(*decimal))->setValue(value);
        else
            (dialog.*std::get<QSpinBox * T::*>(number.control))->setValue(static_cast<int>(value));
    }
}

// The counterpart of ShowNumbers, using the same tables. Disabled controls are read too, so the
// label width and height are kept while their fields are greyed out.
void TakeNumbers(const T& dialog, SettingsValues& s, const std::vector<BoundNumber>& numbers) {
    for (const BoundNumber& number : numbers) {
        const double value = BoundControlValue(dialog, number);
        std::visit(
            [&](auto setting) {
                using Value = std::decay_t<decltype(s.*setting)>;
                // Converts back to the setting's own type. A conversion to an integer cuts the
                // fraction, 12.7 becoming 12, so a setting of an integer type belongs with a
                // QSpinBox, whose values are whole.
                s.*setting = static_cast<Value>(value);
            },
            number.setting);
    }
}

} // namespace

// Installs a new hook and hands back the previous one, so a caller can replace it for a while and
// then restore it. An empty hook switches picking off.
LayoutPickerHook SetLayoutPickerHook(LayoutPickerHook hook) {
    return std::exchange(LayoutPicker(), std::move(hook));
}
// Returns the former hook for restoring. An empty hook brings back Qt's font dialog, while a set
// one replaces it entirely.
FontChooserHook SetFontChooserHook(FontChooserHook hook) {
    return std::exchange(FontChooser(), std::move(hook));
}
// The hook is looked up at each click, not when the dialog is built, so one installed later also
// serves dialogs that are already open.
WaybillDefaultsHook SetWaybillDefaultsHook(WaybillDefaultsHook hook) {
    return std::exchange(WaybillDefaults(), std::move(hook));
}

// The order matters: the pages come first, because showing the settings dereferences controls on
// every one of them, then the settings group is loaded, and Start comes last, when both controls
// and values are there.
TUIA4Tulostus::TUIA4Tulostus(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Tulostukset"), false) {
    PageControl->setUsesScrollButtons(true);
    BuildDocumentPages();

    MenuMuokkaa = PopupEdit->addAction(QStringLiteral("&Muokkaa lomaketta"));
    MenuMuokkaa->setObjectName(QStringLiteral("MenuMuokkaa"));
    // Finds the document whose page is in front. On pages that belong to no document, such as
    // "Raportit" or "Fontit", the loop ends without a match and the menu item does nothing.
    connect(MenuMuokkaa, &QAction::triggered, this, [this] {
        for (DocumentControls& document : Documents) {
            if (PageControl->currentWidget() == document.page) {
                OpenLayoutPicker(document.printType, &document);
                return;
            }
        }
    });

    LoadSettingsGroup(SettingsGroup::PrintSettings);
    Start();
}

// Walks the document table and adds a page for each line, slipping in the pages that are not
// documents at fixed positions. Controls found on a single document's page are added by the index
// tests at the end of the loop.
void TUIA4Tulostus::BuildDocumentPages() {
    const auto& definitions = DocumentDefinitions();
    // Page order: Käteislasku, Kollitarra, Lasku, Lähete, Postipakettikortti,
    // Rahtikirja, Raportit, Tarra, Tilausvahvistus, Työmääräin, Ostotilaus,
    // Tarjous, Sähköinen, Fontit.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // Before "Lasku" is added only the first page exists, so count() is 1 and "Kollitarra"
        // becomes the second tab. Each inserted page goes to the end as it stands at that moment.
        if (i == 1)
            BuildParcelLabelPage(PageControl->count());
        // Index 5 is "Tilausvahvistus", so the reports and the labels land between it and
        // "Rahtikirja". count() is read anew for the second call, since the first has added a tab.
        if (i == 5) {
            BuildReportPage(PageControl->count());
            BuildLabelPage(PageControl->count());
        }
        const DocumentDefinition& definition = definitions[i];
        DocumentControls document;
        document.printType = definition.printType;
        // The first document takes over the page TabSivu1, which is already in the tab control,
        // instead of adding another; the other documents get a new page named after their code.
        document.page = NewPage(PageControl, i == 0 ? TabSivu1 : nullptr, QString::fromUtf8(definition.caption),
                                i == 0 ? QStringLiteral("TabSivu1") : Name("Tab", definition.code));
        const auto [form, right] = SplitPage(document.page);
        // Printer, layout number, copies and the five measures exist on each document page, so
        // SettingsToControls and ControlsToSettings use them without a null test.
        document.printer = AddPrinter(form, QStringLiteral("Tulostin"), Name("CB", definition.code, "Tulostin"));

        document.formNo = new QSpinBox;
        document.formNo->setObjectName(Name("Num", definition.code, "Lomake"));
        // The range fits the 16-bit setting the number is stored in; a number the picker returns
        // is held to the same range by setValue.
        document.formNo->setRange(0, 999);
        document.formNo->setButtonSymbols(QAbstractSpinBox::NoButtons);
        auto* layoutRow = new QHBoxLayout;
        layoutRow->addWidget(document.formNo);
        if (definition.layoutButton != nullptr) {
            document.layoutButton = new QToolButton;
            document.layoutButton->setObjectName(QString::fromLatin1(definition.layoutButton));
            document.layoutButton->setText(QStringLiteral("..."));
            layoutRow->addWidget(document.layoutButton);
        }
        layoutRow->addStretch();
        form->addRow(QString::fromUtf8(definition.layoutLabel), layoutRow);
        document.copies =
            AddInt(form, QString::fromUtf8(definition.copiesLabel), Name("Num", definition.code, "Kpl"), 0, 999);
        document.leftMargin = AddDecimal(form, QStringLiteral("Vasen marginaali mm"),
                                         Name("Num", definition.code, "Vasmarg"), 0, kMaxOffset, 1);
        document.topMargin = AddDecimal(form, QStringLiteral("Ylämarginaali mm"),
                                        Name("Num", definition.code, "Ylamarg"), 0, kMaxOffset, 1);
        document.headerHeight = AddDecimal(form, QStringLiteral("Yläosan koko mm"),
                                           Name("Num", definition.code, "Ylaosa"), kMinHeight, kMaxHeight, 1);
        document.footerHeight = AddDecimal(form, QStringLiteral("Alaosan koko mm"),
                                           Name("Num", definition.code, "Alaosa"), kMinHeight, kMaxHeight, 1);
        document.bottomMargin = AddDecimal(form, QStringLiteral("Alamarginaali mm"),
                                           Name("Num", definition.code, "Alamarg"), 0, kMaxOffset, 1);

        // The boxes are collected in table order, which is what lets options[n] be matched with
        // OptionFlag(..., n) later. For "Las" they are named CBLas1, CBLas2 and CBLas3.
        QLayout* options = AddCheckBox(right, QStringLiteral("Valinnat"));
        int n = 1;
        for (const OptionDefinition& option : definition.options)
            document.options.push_back(AddCheck(options, QString::fromUtf8(option.caption),
                                                Name("CB", definition.code, "") + QString::number(n++)));
        // The stored price mode is the index of the chosen line, so the order of the texts is part
        // of the stored data and must not be changed. Index 1, for instance, is with tax in both
        // lists.
        if (definition.hasPriceMode) {
            if (definition.grossPrices)
                document.priceMode =
                    AddRadio(right, QStringLiteral("Hinnan tulostus"), Name("RG", definition.code, "AHinta"),
                             {QStringLiteral("Nettohinnat ilman alv"), QStringLiteral("Nettohinnat sisältäen alv"),
                              QStringLiteral("Bruttohinnat ilman alv"), QStringLiteral("Bruttohinnat sisältäen alv")});
            else
                document.priceMode =
                    AddRadio(right, QStringLiteral("A-hinnan tulostus"), Name("RG", definition.code, "AHinta"),
                             {QStringLiteral("Ilman alv"), QStringLiteral("Sisältäen alv")});
        }

        // The fixed indexes mean cash invoice (0), invoice (1) and waybill (4) in the document
        // table. The controls made here are dialog members, shown and saved outside the loop over
        // the documents.
        if (i == 0) {
            NumKuittiFontKoko =
                AddInt(form, QStringLiteral("Fontin koko kuitissa"), QStringLiteral("NumKuittiFontKoko"), 0, 99);
        } else if (i == 1) {
            // As with the price mode, the index is what gets stored, so new choices belong at the
            // end of the list.
            RGLasPeruslomake =
                AddRadio(right, QStringLiteral("Peruslomakkeen valinta"), QStringLiteral("RGLasPeruslomake"),
                         {QStringLiteral("Valkoinen paperi"), QStringLiteral("Esipainettu pankkisiirtolomake"),
                          QStringLiteral("Esipainamaton pankkisiirtolomake")});
            NumLasELaskukpl =
                AddInt(form, QStringLiteral("Laskukappaleita verkkolasku"), QStringLiteral("NumLasELaskukpl"), 0, 999);
            RGLasFinvoiceversio =
                AddRadio(right, QStringLiteral("Finvoice versio"), QStringLiteral("RGLasFinvoiceversio"),
                         {QStringLiteral("Finvoice 1.3"), QStringLiteral("Finvoice 3.0")});
        } else if (i == 4) {
            NumRahJarjestelnro = AddInt(form, QStringLiteral("Rahtikirjanron järjestelmänro"),
                                        QStringLiteral("NumRahJarjestelnro"), 0, 999);
            BtnRahOletus = new QPushButton(QStringLiteral("Oletustiedot"));
            BtnRahOletus->setObjectName(QStringLiteral("BtnRahOletus"));
            // Keeps Enter, pressed in a field of the dialog, from triggering this button as an
            // auto-default one.
            BtnRahOletus->setAutoDefault(false);
            right->addWidget(BtnRahOletus);
            connect(BtnRahOletus, &QPushButton::clicked, this, [this] {
                if (WaybillDefaults())
                    WaybillDefaults()(this);
            });
        }
        // Stores a copy of the controls gathered for this page, so anything set on the local
        // object after this point would be lost.
        Documents.push_back(document);
    }
    // The click handlers keep a reference to their element of Documents, so they are connected
    // only when the list is complete. Connecting inside the loop above would leave dangling
    // references once push_back moved the elements, and for the same reason nothing may be added
    // to the list later.
    for (DocumentControls& document : Documents) {
        if (document.layoutButton == nullptr)
            continue;
        connect(document.layoutButton, &QToolButton::clicked, this, [this, &document] {
            // A click gives a QToolButton no focus, so it is moved by hand to the number field
            // that the choice will fill.
            document.formNo->setFocus();
            OpenLayoutPicker(document.printType, &document);
        });
    }
    // Added after the loop, so these two become the last tabs.
    BuildElectronicPage();
    BuildFontPage();
}

// Builds the "Kollitarra" page at the given tab index. Its numbers come from the table, while the
// printer and the two check boxes are made, shown and saved by name.
void TUIA4Tulostus::BuildParcelLabelPage(int index) {
    auto* page = new QWidget(PageControl);
    page->setObjectName(QStringLiteral("TabKollitarra"));
    PageControl->insertTab(index, page, QStringLiteral("Kollitarra"));
    const auto [form, right] = SplitPage(page);
    CBKolTulostin = AddPrinter(form, QStringLiteral("Tulostin"), QStringLiteral("CBKolTulostin"));
    AddNumbers(*this, form, kParcelLabelNumbers);
    QLayout* options = AddCheckBox(right, QStringLiteral("Valinnat"));
    CBKolViivakoodi = AddCheck(options, QStringLiteral("Viivakoodi kollitarraan"), QStringLiteral("CBKolViivakoodi"));
    CBKolToimitustapa =
        AddCheck(options, QStringLiteral("Toimitustapa kollitarraan"), QStringLiteral("CBKolToimitustapa"));
    BtnKolOletus = new QPushButton(QStringLiteral("Oletustiedot"));
    BtnKolOletus->setObjectName(QStringLiteral("BtnKolOletus"));
    BtnKolOletus->setAutoDefault(false);
    right->addWidget(BtnKolOletus);
    connect(BtnKolOletus, &QPushButton::clicked, this, &TUIA4Tulostus::EditParcelLabelDefaults);
    // Both counts use the same handler, because whether the label's width and height can be edited
    // depends on the two together. The controls exist only after AddNumbers above.
    connect(NumKolTarvaaka, &QAbstractSpinBox::editingFinished, this, &TUIA4Tulostus::NumKolTarvaakaAfterExit);
    connect(NumKolTarpysty, &QAbstractSpinBox::editingFinished, this, &TUIA4Tulostus::NumKolTarvaakaAfterExit);
}

// Builds the "Raportit" page with its fonts above its numbers. The fonts are made with document
// set to false, so of a chosen font only the family and size are kept.
void TUIA4Tulostus::BuildReportPage(int index) {
    auto* page = new QWidget(PageControl);
    page->setObjectName(QStringLiteral("TabRaportit"));
    PageControl->insertTab(index, page, QStringLiteral("Raportit"));
    auto* layout = new QVBoxLayout(page);
    QFormLayout* form = NewPageForm();
    layout->addLayout(form);
    for (std::size_t i = 0; i < kReportFonts.size(); ++i)
        ReportFonts[i] = AddFont(form, kReportFonts[i], false);
    AddNumbers(*this, form, kReportNumbers);
    layout->addStretch();
    // Each handler refers to its element of ReportFonts, so they are connected after the
    // assignments above, when the button pointers are set.
    for (FontControls& role : ReportFonts)
        connect(role.button, &QToolButton::clicked, this, [this, &role] { ChooseFont(role); });
}

void TUIA4Tulostus::BuildLabelPage(int index) {
    // The page is kept in a member, unlike the other pages built by name here, because
    // ShowLabelPage has to find it again.
    labelPage_ = new QWidget(PageControl);
    labelPage_->setObjectName(QStringLiteral("TabTarra"));
    PageControl->insertTab(index, labelPage_, QStringLiteral("Tarra"));
    auto* layout = new QVBoxLayout(labelPage_);
    QFormLayout* form = NewPageForm();
    layout->addLayout(form);
    LabelFont = AddFont(form, kLabelFont, false);
    AddNumbers(*this, form, kLabelNumbers);
    layout->addStretch();
    connect(LabelFont.button, &QToolButton::clicked, this, [this] { ChooseFont(LabelFont); });
}

// This page has a single setting, the printer for electronic output. The file format of that
// output is chosen on the "Fontit" page.
void TUIA4Tulostus::BuildElectronicPage() {
    QWidget* page = NewPage(PageControl, nullptr, QStringLiteral("Sähköinen"), QStringLiteral("TabSahkoinen"));
    auto* layout = new QVBoxLayout(page);
    QFormLayout* form = NewPageForm();
    layout->addLayout(form);
    CBSahTulostin = AddPrinter(form, QStringLiteral("Tulostin"), QStringLiteral("CBSahTulostin"));
    layout->addStretch();
}

// Builds the page of fonts and image sizes shared by the documents. Its fonts are made with
// document set to true, so they carry a style as well.
void TUIA4Tulostus::BuildFontPage() {
    QWidget* page = NewPage(PageControl, nullptr, QStringLiteral("Fontit"), QStringLiteral("TabFontit"));
    const auto [form, right] = SplitPage(page);
    for (std::size_t i = 0; i < kDocumentFonts.size(); ++i)
        DocumentFonts[i] = AddFont(form, kDocumentFonts[i], true);
    AddNumbers(*this, form, kDocumentNumbers);
    // The index is stored, 0 for PDF and 1 for RTF, so the order of the texts must stay; the same
    // holds for the barcode position below.
    RGDocTiedostomuoto = AddRadio(right, QStringLiteral("Sähköisen tulosteen tiedostomuoto"),
                                  QStringLiteral("RGDocTiedostomuoto"), {QStringLiteral("PDF"), QStringLiteral("RTF")});
    RGDocViivakoodiPaikka =
        AddRadio(right, QStringLiteral("Tuoteviivakoodin paikka"), QStringLiteral("RGDocViivakoodiPaikka"),
                 {QStringLiteral("Tuotenumeron jälkeen"), QStringLiteral("Tuotenimen jälkeen")});
    for (FontControls& role : DocumentFonts)
        connect(role.button, &QToolButton::clicked, this, [this, &role] { ChooseFont(role); });
}

void TUIA4Tulostus::InitControls() {
    BtnKolOletus->setVisible(true);
    BtnRahOletus->setVisible(true);
}

// Selects the page by its widget rather than by a tab number, so it keeps working when pages are
// added or moved.
void TUIA4Tulostus::ShowLabelPage() {
    PageControl->setCurrentWidget(labelPage_);
}

// Copies the loaded settings into the controls; ControlsToSettings is its mirror, and a setting
// added to one has to be added to the other. It reads the settings through a const reference and
// so cannot alter them.
void TUIA4Tulostus::SettingsToControls() {
    const SettingsValues& s = Settings();
    const auto& definitions = DocumentDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const DocumentDefinition& definition = definitions[i];
        DocumentControls& document = Documents[i];
        SetPrinterChoice(document.printer, s.*definition.printer);
        document.formNo->setValue((s.*definition.layout).FormNo);
        document.copies->setValue((s.*definition.layout).Copies);
        document.leftMargin->setValue((s.*definition.layout).LeftMargin);
        document.topMargin->setValue((s.*definition.layout).TopMargin);
        document.headerHeight->setValue((s.*definition.layout).HeaderHeight);
        document.footerHeight->setValue((s.*definition.layout).FooterHeight);
        document.bottomMargin->setValue((s.*definition.layout).BottomMargin);
        // Null on the pages without a price choice, so the test is needed before the group is
        // used.
        if (document.priceMode != nullptr)
            document.priceMode->SetItemIndex((s.*definition.layout).PriceMode);
        for (std::size_t n = 0; n < definition.options.size(); ++n)
            document.options[n]->setChecked(OptionFlag(s, definition, n));
    }
    NumKuittiFontKoko->setValue(s.ReceiptFontSize);
    RGLasPeruslomake->SetItemIndex(s.InvoiceBaseLayout);
    NumLasELaskukpl->setValue(s.EInvoiceCopies);
    RGLasFinvoiceversio->SetItemIndex(s.FinvoiceVersion);
    NumRahJarjestelnro->setValue(s.WaybillSystemNo);

    SetPrinterChoice(CBKolTulostin, s.ParcelLabelPrinter);
    ShowNumbers(*this, s, kParcelLabelNumbers);
    CBKolViivakoodi->setChecked(s.ParcelLabelBarcode);
    CBKolToimitustapa->setChecked(s.ParcelLabelDeliveryMethod);
    // Needed here because setValue does not emit editingFinished: without the call, width and
    // height would keep their former enabled state after the label counts are loaded.
    NumKolTarvaakaAfterExit();

    for (std::size_t i = 0; i < kReportFonts.size(); ++i) {
        ReportFonts[i].name->setText(s.*kReportFonts[i].name);
        ReportFonts[i].size->setValue(s.*kReportFonts[i].size);
    }
    ShowNumbers(*this, s, kReportNumbers);

    LabelFont.name->setText(s.LabelFontName);
    LabelFont.size->setValue(s.LabelFontSize);
    ShowNumbers(*this, s, kLabelNumbers);

    SetPrinterChoice(CBSahTulostin, s.ElectronicPrinter);

    for (std::size_t i = 0; i < kDocumentFonts.size(); ++i) {
        DocumentFonts[i].name->setText(s.*kDocumentFonts[i].name);
        DocumentFonts[i].size->setValue(s.*kDocumentFonts[i].size);
        // The style is kept in the role itself, as the row has no control for it. Report and label
        // fonts have no style setting, so theirs is not touched.
        DocumentFonts[i].style = s.*kDocumentFonts[i].style;
    }
    RGDocTiedostomuoto->SetItemIndex(s.ElectronicPrintFormat);
    RGDocViivakoodiPaikka->SetItemIndex(s.ProductBarcodePosition);
    ShowNumbers(*this, s, kDocumentNumbers);
}

// Changed is tested as well as the controls because ChooseFont sets it: a new style alone, such as
// bold for the same family and size, alters nothing visible in the row.
bool TUIA4Tulostus::IsModified() {
    return Changed || ControlsDiffer();
}

// Accepts whatever the controls hold: the spin boxes keep numbers within their ranges, and the
// chosen indexes are adjusted when they are stored.
bool TUIA4Tulostus::ValidateFields() {
    return true;
}

// Writes the controls' values into the settings in memory; storing them for good is the task of
// SaveSettings, so this has to run before it for the edits to be included.
void TUIA4Tulostus::ControlsToSettings() {
    SettingsValues& s = Settings();
    // A negative index, as for a group with nothing selected, is stored as 0, the first choice, so
    // -1 never reaches the settings.
    auto choice = [](const TRadioGroup* group) { return static_cast<std::int16_t>(std::max(0, group->ItemIndex())); };
    // The narrowing loses nothing here: the spin boxes read through it go up to 999 at most, well
    // within 16 bits.
    auto small = [](const QSpinBox* spin) { return static_cast<std::int16_t>(spin->value()); };
    const auto& definitions = DocumentDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const DocumentDefinition& definition = definitions[i];
        const DocumentControls& document = Documents[i];
        // The text shown in the box is stored, not its position, so the setting does not depend on
        // the order of the printers in the list.
        s.*definition.printer = document.printer->currentText();
        (s.*definition.layout).FormNo = small(document.formNo);
        (s.*definition.layout).Copies = small(document.copies);
        (s.*definition.layout).LeftMargin = document.leftMargin->value();
        (s.*definition.layout).TopMargin = document.topMargin->value();
        (s.*definition.layout).HeaderHeight = document.headerHeight->value();
        (s.*definition.layout).FooterHeight = document.footerHeight->value();
        (s.*definition.layout).BottomMargin = document.bottomMargin->value();
        // A page without a price choice leaves its layout's PriceMode as loaded instead of
        // resetting it to 0.
        if (document.priceMode != nullptr)
            (s.*definition.layout).PriceMode = choice(document.priceMode);
        for (std::size_t n = 0; n < definition.options.size(); ++n)
            OptionFlag(s, definition, n) = document.options[n]->isChecked();
    }
    s.ReceiptFontSize = small(NumKuittiFontKoko);
    s.InvoiceBaseLayout = choice(RGLasPeruslomake);
    s.EInvoiceCopies = small(NumLasELaskukpl);
    s.FinvoiceVersion = choice(RGLasFinvoiceversio);
    s.WaybillSystemNo = small(NumRahJarjestelnro);

    s.ParcelLabelPrinter = CBKolTulostin->currentText();
    TakeNumbers(*this, s, kParcelLabelNumbers);
    s.ParcelLabelBarcode = CBKolViivakoodi->isChecked();
    s.ParcelLabelDeliveryMethod = CBKolToimitustapa->isChecked();

    for (std::size_t i = 0; i < kReportFonts.size(); ++i) {
        s.*kReportFonts[i].name = ReportFonts[i].name->text();
        s.*kReportFonts[i].size = small(ReportFonts[i].size);
    }
    TakeNumbers(*this, s, kReportNumbers);

    s.LabelFontName = LabelFont.name->text();
    s.LabelFontSize = small(LabelFont.size);
    TakeNumbers(*this, s, kLabelNumbers);

    s.ElectronicPrinter = CBSahTulostin->currentText();

    for (std::size_t i = 0; i < kDocumentFonts.size(); ++i) {
        s.*kDocumentFonts[i].name = DocumentFonts[i].name->text();
        s.*kDocumentFonts[i].size = small(DocumentFonts[i].size);
        // Taken from the role, where it was put by SettingsToControls or by the last ChooseFont.
        // Bold and underline together, for instance, are stored as 1 + 4 = 5.
        s.*kDocumentFonts[i].style = static_cast<std::int16_t>(DocumentFonts[i].style);
    }
    s.ElectronicPrintFormat = choice(RGDocTiedostomuoto);
    s.ProductBarcodePosition = choice(RGDocViivakoodiPaikka);
    TakeNumbers(*this, s, kDocumentNumbers);
}

// Hands over only the print settings group, the same one the constructor loaded; the result is
// passed on to the caller unchanged.
int TUIA4Tulostus::SaveSettings() {
    return SaveIniThenGroups({SettingsGroup::PrintSettings});
}

// Lets the user pick a layout of the given kind, starting from the number now in the field. Shared
// by the page buttons and the menu item; the menu also works on pages without a button, which is
// why kind 0 has to be turned away here.
void TUIA4Tulostus::OpenLayoutPicker(int printType, DocumentControls* document) {
    if (printType == 0 || document == nullptr || !LayoutPicker())
        return;
    // An empty result means that nothing was picked, and the number stays. A picked number changes
    // only the control, so it can still be dropped with the rest of the edits.
    if (const std::optional<int> chosen = LayoutPicker()(this, printType, document->formNo->value()))
        document->formNo->setValue(*chosen);
}

// Width and height can be edited only with one label on the sheet. With 1 across and 1 down both
// are enabled; with 2 across and 1 down both are greyed out but keep their values.
void TUIA4Tulostus::NumKolTarvaakaAfterExit() {
    const bool single = NumKolTarvaaka->value() == 1 && NumKolTarpysty->value() == 1;
    NumKolTarleveys->setEnabled(single);
    NumKolTarkorkeus->setEnabled(single);
}

// Opens the font choice with the role's present font and writes the result back into the role.
// Leaving the choice without confirming changes nothing, not even Changed.
void TUIA4Tulostus::ChooseFont(FontControls& role) {
    QFont font(role.name->text(), role.size->value() > 0 ? role.size->value() : -1);
    // Style bits: 1 bold, 2 italic, 4 underline. A stored 6 thus opens the choice with italic and
    // underline. With 0 the font stays plain as constructed, so nothing needs to be set.
    if (role.document && role.style != 0) {
        font.setBold((role.style & 0x1) != 0);
        font.setItalic((role.style & 0x2) != 0);
        font.setUnderline((role.style & 0x4) != 0);
    }
    bool chosen;
    // A hook receives the font by pointer and edits it in place, reporting by its return value
    // whether the choice counts.
    if (FontChooser()) {
        chosen = FontChooser()(this, &font);
    } else {
        // getFont returns a font even when the user cancels, so ok and not the returned font
        // decides whether it is taken over.
        bool ok = false;
        const QFont picked = QFontDialog::getFont(&ok, font, this);
        chosen = ok;
        if (ok)
            font = picked;
    }
    if (!chosen)
        return;
    role.name->setText(font.family());
    // pointSize() is -1 for a font whose size is given in pixels; the spin box, starting at 0,
    // then shows 0.
    role.size->setValue(font.pointSize());
    // Packs the three properties into the bits read above. Other properties of the picked font,
    // such as a light weight, are not kept, and for report and label fonts the style is dropped
    // altogether.
    if (role.document)
        role.style = (font.bold() ? 0x1 : 0) | (font.italic() ? 0x2 : 0) | (font.underline() ? 0x4 : 0);
    // Set even when the same font was confirmed again, since the old and new values are not
    // compared.
    Changed = true;
}

void TUIA4Tulostus::EditParcelLabelDefaults() {
    // A separate modal dialog whose values are written as soon as it is accepted. They do not wait
    // for the print settings to be saved, and cancelling the print settings afterwards does not
    // undo them.
    TUIP3Inexoletus dialog(this);
    if (dialog.exec() == kModalResultOk)
        dialog.SaveDefaults();
}

// ---------------------------------------------------------------- parcel-label defaults

namespace {
// Setup keys of the four texts, matched by position with the field arrays in LoadDefaults and
// SaveDefaults. Those arrays must keep the same order, or texts would be stored under another
// field's key.
constexpr int kParcelDefaultKeys[] = {110, 111, 112, 113};
}

// Creates the four fields with their length limits and fills them at once, so the dialog already
// shows the stored texts when it opens. LoadDefaults needs the fields and therefore comes last.
TUIP3Inexoletus::TUIP3Inexoletus(QWidget* owner) : TVEK3OK(owner) {
    setWindowTitle(QStringLiteral("Inextarra oletustiedot"));
    auto* form = NewPageForm();
    PanelLayout()->addLayout(form, 0, 0);
    EditToimitno = AddText(form, QStringLiteral("Toimittajanumero"), QStringLiteral("EditToimitno"), 10);
    EditTerninalnimi = AddText(form, QStringLiteral("Terninaalin nimi"), QStringLiteral("EditTerninalnimi"), 40);
    EditTerninalosoite = AddText(form, QStringLiteral("Terminaalin osoite"), QStringLiteral("EditTerninalosoite"), 40);
    EditHankintayht = AddText(form, QStringLiteral("Hankintayhtiö"), QStringLiteral("EditHankintayht"), 40);
    LoadDefaults();
}

// Reading is optional: without the setup tables the fields simply stay empty, and an exception is
// logged instead of leaving the constructor. If it comes midway, the fields already read keep
// their text.
void TUIP3Inexoletus::LoadDefaults() {
    try {
        CDAO3Setup setup;
        if (!setup.TablesExist())
            return;
        setup.Open();
        QLineEdit* fields[] = {EditToimitno, EditTerninalnimi, EditTerninalosoite, EditHankintayht};
        for (std::size_t i = 0; i < 4; ++i)
            fields[i]->setText(setup.ReadText(kParcelDefaultKeys[i]));
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "parcel-label defaults not read:" << error.what();
    }
}

// Writes the four texts in one transaction. Returns 0 on success and a nonzero value otherwise;
// exceptions derived from std::exception are turned into 1 and a log line, so callers look at the
// result instead of catching.
int TUIP3Inexoletus::SaveDefaults() {
    TVEK3Database* database = nullptr;
    try {
        database = GetSession()->GetDatabase();
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "parcel-label defaults: no database:" << error.what();
        return 1;
    }
    // Leaves before anything is written. As no transaction was started on this path, there is none
    // to end.
    if (database == nullptr || !database->BeginTransaction())
        return 1;
    // Starts as a failure and becomes 0 only once the table is open, so an exception before that
    // cannot be taken for success.
    int result = 1;
    try {
        // Given the database on which the transaction runs, so the writes belong to it. The object
        // lives only inside this try block and is gone before the transaction is ended.
        CDAO3Setup setup(database);
        setup.Open();
        const QLineEdit* fields[] = {EditToimitno, EditTerninalnimi, EditTerninalosoite, EditHankintayht};
        result = 0;
        // Stops at the first write that returns a nonzero code and keeps that code. If the second
        // text fails, the third and fourth are not tried.
        for (std::size_t i = 0; i < 4 && result == 0; ++i)
            result = setup.WriteText(kParcelDefaultKeys[i], fields[i]->text());
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "parcel-label defaults not written:" << error.what();
        result = 1;
    }
    try {
        // Reached after failed writes too, with their result passed along, so a transaction that
        // was started is ended on either path.
        database->EndTransaction(result);
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "parcel-label defaults not committed:" << error.what();
        // The rollback has its own try block, because after a failed end of the transaction it may
        // throw as well, and that must not escape from here.
        try {
            database->Rollback();
        } catch (const std::exception& rollbackError) {
            qCWarning(lcRegisters) << "rollback failed:" << rollbackError.what();
        }
        // Overrides a 0 from the writes: the texts were accepted one by one, but without a
        // completed transaction the save counts as failed.
        result = 1;
    }
    return result;
}

} // namespace orvel
