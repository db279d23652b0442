/*
 * Defines the fields of six register editors and builds the editor windows on them. Each field
 * list ties a control name and caption to a member of the row type, with its mask or number
 * limits. A constructor hands its list to CodeRegisterEditor, fetches the finished controls by the
 * same names and ends with StartEditor, so a name changed in a list must be changed in the
 * constructor too. The delivery method editor also adds a check box by hand and extends the base's
 * comparing, loading and storing to cover it.
 */
#include "registers/code_registers_editors.h"

#include <QGridLayout>

namespace orvel {

namespace {

template <typename Row> using Fields = std::vector<EditorField<Row>>;

// Row appears in no parameter that could reveal it, so callers must name it, as in Text<R>; Member
// is deduced. The control name needs a four-letter prefix, because the label name is cut after it.
template <typename Row, typename Member>
EditorField<Row> Text(const char* name, const char* caption, Member member, int length, bool required = false) {
    const QString control = QString::fromLatin1(name);
    // "EditKoodi" -> "LblKoodi"
    EditorField<Row> field =
        EditorField<Row>::Make(control, QStringLiteral("Lbl") + control.mid(4), QString::fromUtf8(caption), member);
    // One X for each character, so the mask carries the length: 3 gives "XXX".
    field.mask = QString(length, QLatin1Char('X'));
    field.required = required;
    return field;
}

// As Text, but with a three-letter prefix on the control name. Only an upper limit is set here; a
// caller that must bar zero sets nonZero itself.
template <typename Row, typename Member>
EditorField<Row> Number(const char* name, const char* caption, Member member, int decimals, double maximum) {
    const QString control = QString::fromLatin1(name);
    // "NumMaksu" -> "LblMaksu"
    EditorField<Row> field =
        EditorField<Row>::Make(control, QStringLiteral("Lbl") + control.mid(3), QString::fromUtf8(caption), member);
    field.decimals = decimals;
    field.maximum = maximum;
    return field;
}

// A number field wide enough for its longest value.
void WidenFor(QLineEdit* edit, int characters) {
    // Equal minimum and maximum fix the width. With an average character of 7 pixels, 15
    // characters give 7 * 15 + 16 = 121 pixels.
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * characters + 16);
    edit->setMinimumWidth(edit->maximumWidth());
}

Fields<DO3Valuutta> CurrencyFields() {
    using R = DO3Valuutta;
    auto code = Text<R>("EditKoodi", "Valuuttakoodi", &R::VALUUTTATUNNUS, 3, true);
    // Letters only, in upper case.
    code.mask = QStringLiteral("AAA");
    return {code, Text<R>("EditNimi", "Valuuttanimi", &R::VALUUTTANIMI, 25),
            Number<R>("NumLaskutus", "Valuuttakurssi", &R::LASKUKURSSI, 6, 9999999),
            Number<R>("NumTullaus", "Tullauskurssi", &R::TULLIKURSSI, 6, 9999999)};
}

Fields<DO3Toimehto> DeliveryTermFields() {
    using R = DO3Toimehto;
    auto code = Text<R>("EditKoodi", "Tunnus", &R::TOIMEHTOTUNNUS, 3, true);
    // Replaces the mask that Text built, keeping its three positions.
    code.mask = QStringLiteral("!!!");
    return {code, Text<R>("EditEhto", "Toimitusehto", &R::TOIMEHTOTEXT, 25)};
}

Fields<DO3Toimtapa> DeliveryMethodFields() {
    using R = DO3Toimtapa;
    auto code = Text<R>("EditKoodi", "Tunnus", &R::TOIMTAPATUNNUS, 3, true);
    code.mask = QStringLiteral("!!!");
    return {code, Text<R>("EditTapa", "Toimitustapa", &R::TOIMTAPATEXT, 25)};
}

Fields<DO3Titteli> TitleFields() {
    using R = DO3Titteli;
    return {Text<R>("EditNimi", "Titteli", &R::TITTELINIMI, 35, true)};
}

// The lengths, 12 and 35, match those of the search prompts in SalesDistrictRegister, so a full
// code or name can be typed there.
Fields<DO3Myynpiiri> SalesDistrictFields() {
    using R = DO3Myynpiiri;
    return {Text<R>("EditTunnus", "Tunnus", &R::MYYNPIIRITUNNUS, 12, true),
            Text<R>("EditNimi", "Nimi", &R::MYYNPIIRINIMI, 35, true)};
}

Fields<DO3Kiermaksu> RecyclingFeeFields() {
    using R = DO3Kiermaksu;
    auto code = Number<R>("NumTunnus", "Kierrätysmaksun tunnus", &R::KIERMAKSUTUNNUS, 0, 99);
    code.zeroBlank = true;
    // Number gives the upper limit of 99; this flag supplies the lower end, so the code starts
    // from 1.
    code.nonZero = true;
    return {code, Text<R>("EditNimi", "Kierrätysmaksun nimi", &R::KIERMAKSUNIMI, 30),
            Number<R>("NumMaksu", "Kierrätysmaksu", &R::KIERMAKSU, 2, 9999.99)};
}

} // namespace

// ---- currencies ----

TUIE4Valuutta::TUIE4Valuutta(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Valuutta>(ownerList, newMode, QStringLiteral("Valuutta"), CurrencyFields(), 0, 1) {
    setObjectName(QStringLiteral("TUIE4Valuutta"));
    EditKoodi = Field(QStringLiteral("EditKoodi"));
    EditNimi = Field(QStringLiteral("EditNimi"));
    // The cast is not checked at run time, so the two names must remain Number entries in
    // CurrencyFields.
    NumLaskutus = static_cast<NumberEdit*>(Field(QStringLiteral("NumLaskutus")));
    NumTullaus = static_cast<NumberEdit*>(Field(QStringLiteral("NumTullaus")));
    // The longest value, 9999999 with six decimals, takes 7 + 1 + 6 = 14 characters, which leaves
    // one to spare.
    WidenFor(NumLaskutus, 15);
    WidenFor(NumTullaus, 15);
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// ---- delivery terms ----

TUIE4Toimehto::TUIE4Toimehto(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Toimehto>(ownerList, newMode, QStringLiteral("Toimitusehto"), DeliveryTermFields(), 0, 1) {
    setObjectName(QStringLiteral("TUIE4Toimehto"));
    EditKoodi = Field(QStringLiteral("EditKoodi"));
    EditEhto = Field(QStringLiteral("EditEhto"));
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// ---- delivery methods ----

TUIE4Toimtapa::TUIE4Toimtapa(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Toimtapa>(ownerList, newMode, QStringLiteral("Toimitustapa"), DeliveryMethodFields(), 0,
                                      1) {
    setObjectName(QStringLiteral("TUIE4Toimtapa"));
    EditKoodi = Field(QStringLiteral("EditKoodi"));
    EditTapa = Field(QStringLiteral("EditTapa"));
    CBPikatoimitus = new QCheckBox(QStringLiteral("Pikatoimitus"), TabSivu1);
    CBPikatoimitus->setObjectName(QStringLiteral("CBPikatoimitus"));
    // Under the fields, before the stretch that closes the page.
    auto* layout = static_cast<QGridLayout*>(TabSivu1->layout());
    // With two fields in rows 0 and 1 and the stretch in row 2, rowCount is 3 and stretchRow is 2.
    // The box takes row 2 and the stretch moves to row 3. Unless the old stretch were set to 0,
    // the box's row would share the free height.
    const int stretchRow = layout->rowCount() - 1;
    layout->setRowStretch(stretchRow, 0);
    layout->addWidget(CBPikatoimitus, stretchRow, 1);
    layout->setRowStretch(stretchRow + 1, 1);
    setTabOrder(EditTapa, CBPikatoimitus);
    // Must follow the making of the check box: the overrides below use it without a null test, and
    // a virtual call made from this constructor already reaches them.
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// The base compares the listed fields first; the box is compared only when they are unchanged.
// Without a row the box does not count as a change.
std::uint8_t TUIE4Toimtapa::IsModified() {
    if (CodeRegisterEditor::IsModified() == 1)
        return 1;
    const DO3Toimtapa* method = row();
    return method != nullptr && CBPikatoimitus->isChecked() != method->IsExpress ? 1 : 0;
}

void TUIE4Toimtapa::ObjectToFields() {
    CodeRegisterEditor::ObjectToFields();
    const DO3Toimtapa* method = row();
    // Without a row the box is cleared, so no earlier tick remains.
    CBPikatoimitus->setChecked(method != nullptr && method->IsExpress);
}

// The listed fields are stored by the base, then the tick by this override. With no row the tick
// is not stored anywhere.
void TUIE4Toimtapa::FieldsToObject() {
    CodeRegisterEditor::FieldsToObject();
    if (DO3Toimtapa* method = row())
        method->IsExpress = CBPikatoimitus->isChecked();
}

// ---- titles ----

TUIE4Titteli::TUIE4Titteli(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Titteli>(ownerList, newMode, QStringLiteral("Titteli"), TitleFields(), -1, 0) {
    setObjectName(QStringLiteral("TUIE4Titteli"));
    EditNimi = Field(QStringLiteral("EditNimi"));
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// ---- sales districts ----

TUIE4Myynpiiri::TUIE4Myynpiiri(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Myynpiiri>(ownerList, newMode, QStringLiteral("Myyntipiiri"), SalesDistrictFields(), -1,
                                       1) {
    setObjectName(QStringLiteral("TUIE4Myynpiiri"));
    EditTunnus = Field(QStringLiteral("EditTunnus"));
    EditNimi = Field(QStringLiteral("EditNimi"));
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// ---- recycling fees ----

TUIE4Kiermaksu::TUIE4Kiermaksu(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Kiermaksu>(ownerList, newMode, QStringLiteral("Kierrätysmaksu"), RecyclingFeeFields(), 0,
                                       1) {
    setObjectName(QStringLiteral("TUIE4Kiermaksu"));
    // The code control is a number field here, while the other five editors use a line edit for
    // theirs. Both casts in this constructor rely on Number entries in RecyclingFeeFields.
    NumTunnus = static_cast<NumberEdit*>(Field(QStringLiteral("NumTunnus")));
    EditNimi = Field(QStringLiteral("EditNimi"));
    NumMaksu = static_cast<NumberEdit*>(Field(QStringLiteral("NumMaksu")));
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

} // namespace orvel
