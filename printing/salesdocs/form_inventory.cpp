/*
 * Builds the catalogue of item names for the sales document form, plus two lookups: starting
 * captions by label name and caption labels by layout id. The names are put together from
 * prefixes, stems and number ranges, sorted by band into one inventory on first use, then shared
 * read-only. The layout code asks for its items by these same strings, so a name changed here has
 * to change wherever it is placed.
 */
#include "printing/salesdocs/form_inventory.h"

namespace orvel {

namespace {

// Both ends are included: "RO%1" with 1 and 11 gives RO1 to RO11. A last below first adds nothing.
void AddNumbered(QStringList& names, const QString& pattern, int first, int last) {
    for (int n = first; n <= last; ++n)
        names.append(pattern.arg(n));
}

FormInventory MakeInventory() {
    FormInventory inventory;
    QStringList& header = inventory.headerLabels;
    // This assignment replaces the whole list, so it has to come before the appends; the footer
    // list below follows the same order.
    header = {"HYKeYritys", "HYKeYrityskatuos", "HYKeYritysposos", "HOtpuh",         "HYKePuhelin",
              "HOtFax",     "HYKeFax",          "HOtWWW",          "HYKeWWW",        "HOtEmail",
              "HYKeEmail",  "HOtLomake",        "HOtNumero",       "HTKeNumero",     "HOtPaiva",
              "HTKePaiva",  "HOtSivu",          "HOtKopio",        "HOtVerkkolasku", "HTKeLaheteaika"};
    // Builds the names of the two address blocks. The left pass gives HOtOtsikkoVas, HTKeVasennimi
    // to HTKeVasenpuh, then HOtsVasenpuh; the right pass gives the same set with Oik and Oikea.
    // The heading shortens the side word, so it is picked by comparison instead of being joined
    // from it.
    for (const QString& side : {QStringLiteral("Vasen"), QStringLiteral("Oikea")}) {
        header.append(side == QLatin1String("Vasen") ? QStringLiteral("HOtOtsikkoVas")
                                                     : QStringLiteral("HOtOtsikkoOik"));
        for (const char* item : {"nimi", "osasto", "toimipiste", "katu", "posti", "maa", "puh"})
            header.append(QStringLiteral("HTKe") + side + QLatin1String(item));
        header.append(QStringLiteral("HOts") + side + QStringLiteral("puh"));
    }
    // Each stem yields a caption (HOt) and a value (HTKe), so these 20 stems add 40 labels. A
    // printed line need not pair equal stems: the invoice's right stack puts HTKeToimituspaiva
    // beside the caption HOtLahetyspaiva.
    for (const char* item :
         {"Tilausnumero", "Tilausmerkki",  "Toimehto",  "Toimtapa",   "Asiakasno",   "Viitteemme", "Maksuehto",
          "Lahetyspaiva", "Toimituspaiva", "Lahetysno", "Kassapaiva", "Nettopaiva",  "Huomaika",   "Viivkorko",
          "Laskupaiva",   "Myyja",         "Kassaalen", "Toimpaiva",  "Kasittelija", "Ytunnus"}) {
        header.append(QStringLiteral("HOt") + QLatin1String(item));
        header.append(QStringLiteral("HTKe") + QLatin1String(item));
    }
    // The currency of the cash discount has no value partner, so it stands outside the stem loop.
    header.append(QStringLiteral("HOtValKassaalen"));
    AddNumbered(header, QStringLiteral("RO%1"), 1, 11);
    AddNumbered(header, QStringLiteral("ROFix%1"), 1, 3);
    AddNumbered(inventory.headerLines, QStringLiteral("HOtViiva%1"), 1, 4);
    inventory.headerImages = {QStringLiteral("ImageLogo")};

    QStringList& footer = inventory.footerLabels;
    footer = {"FYKeYritys", "FYKeYrityskatuos", "FYKeYritysposos", "FYKePuhelin", "FYKeFax",
              "FYKeWWW",    "FYKeEmail",        "FYKeLytunnus",    "FYKeVAT",     "FYKeKoti",
              "FOtspuh",    "FOtsfax",          "FOtsEmail",       "FOtskoti",    "FOtsLytunnus",
              "FOtsPankit", "FOtsIBAN",         "FOtsBIC",         "FOtstek1",    "FOtstek2"};
    // Four slots for each of the bank block's columns: slot 1 is FYKePankki1, FYKeTili1, FYKeIBAN1
    // and FYKeBIC1. A fifth account would need all four ranges raised together.
    AddNumbered(footer, QStringLiteral("FYKePankki%1"), 1, 4);
    AddNumbered(footer, QStringLiteral("FYKeTili%1"), 1, 4);
    AddNumbered(footer, QStringLiteral("FYKeIBAN%1"), 1, 4);
    AddNumbered(footer, QStringLiteral("FYKeBIC%1"), 1, 4);
    AddNumbered(footer, QStringLiteral("FTeksti%1"), 1, 8);
    AddNumbered(footer, QStringLiteral("FMuistutus%1"), 1, 5);
    // Same pairing as in the header, with FOts for the caption and FTKe for the value: "Viite"
    // gives FOtsViite and FTKeViite.
    for (const char* item : {"Viite", "Toimkulu", "Lasklisa", "Kuljvak", "Pennpyor", "Veroton", "Alvosuus", "Alverit",
                             "Myynerit", "Laskualen1", "Laskualen2", "Perinta", "Maksu", "Maksu1"}) {
        footer.append(QStringLiteral("FOts") + QLatin1String(item));
        footer.append(QStringLiteral("FTKe") + QLatin1String(item));
    }
    footer.append({"FOtsValVeroton", "FOtsValAlvosuus", "FOtsValMaksu1", "FOtsValPerinta"});
    // The bank giro form.
    AddNumbered(footer, QStringLiteral("FYKePankki%1K"), 1, 4);
    // The closing K keeps the giro form's labels apart from the band's own, so FYKeTili1K and
    // FYKeTili1 can be placed and filled independently on one page.
    AddNumbered(footer, QStringLiteral("FYKeTili%1K"), 1, 4);
    footer.append({"FYKeYritysK",     "FTKeLaskuasiakasK", "FTKeLaskuosastoK",   "FTKeLaskukatuK",
                   "FTKeLaskupostiK", "FTKeViiteK",        "FTKeErapaivaK",      "FOtsValLaskusummaK",
                   "FTKeLaskusummaK", "FOtsLoppusummaK",   "FOtsValLoppusummaK", "FTKeLoppusummaK",
                   "FOtsKassaalenK",  "FOtsValKassaalenK", "FTKeKassaalenK",     "FOtsKassapaivaK",
                   "FTKeKassapaivaK", "FOtsNettopaivaK",   "FTKeNettopaivaK",    "FOtsLaskunoK",
                   "FTKeLaskunoK"});
    AddNumbered(inventory.footerLines, QStringLiteral("FOtViiva%1"), 1, 2);
    return inventory;
}

} // namespace

const FormInventory& SalesFormInventory() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const FormInventory inventory = MakeInventory();
    return inventory;
}

// Compares the full name, case included; a label not listed gets a null string, which also tests
// as empty.
QString DesignCaption(const QString& label) {
    if (label == QLatin1String("HOtSivu"))
        return QStringLiteral("Sivu");
    if (label == QLatin1String("HOtKopio"))
        return QStringLiteral("KOPIO");
    if (label == QLatin1String("HOtVerkkolasku"))
        return QStringLiteral("Verkkolasku");
    if (label == QLatin1String("FOtsPankit"))
        return QStringLiteral("Pankit :");
    return {};
}

// The ids are those the blocks pass when placing the same label, such as 12 for HOtLomake and 450
// for FOtsViite, so the two must stay in step. Only captions are listed: 15 is HOtNumero, while
// 16, its value HTKeNumero, is absent because the order supplies that text.
const std::vector<LayoutCaptionLabel>& LayoutCaptionLabels() {
    static const std::vector<LayoutCaptionLabel> labels = {
        {12, "HOtLomake"},       {13, "HOtKopio"},         {15, "HOtNumero"},        {17, "HOtPaiva"},
        {21, "HOtOtsikkoVas"},   {27, "HOtsVasenpuh"},     {29, "HOtOtsikkoOik"},    {35, "HOtsOikeapuh"},
        {38, "HOtTilausnumero"}, {40, "HOtTilausmerkki"},  {42, "HOtToimehto"},      {44, "HOtToimtapa"},
        {46, "HOtAsiakasno"},    {48, "HOtViitteemme"},    {50, "HOtHuomaika"},      {52, "HOtMyyja"},
        {54, "HOtLahetyspaiva"}, {56, "HOtLahetysno"},     {58, "HOtLaskupaiva"},    {60, "HOtMaksuehto"},
        {62, "HOtKassapaiva"},   {64, "HOtNettopaiva"},    {66, "HOtViivkorko"},     {68, "HOtKassaalen"},
        {71, "HOtToimpaiva"},    {73, "HOtKasittelija"},   {76, "HOtYtunnus"},       {83, "HOtVerkkolasku"},
        {431, "FOtsToimkulu"},   {433, "FOtsLasklisa"},    {435, "FOtsKuljvak"},     {437, "FOtsPennpyor"},
        {439, "FOtsVeroton"},    {442, "FOtsAlverit"},     {444, "FOtsAlvosuus"},    {447, "FOtsMaksu"},
        {450, "FOtsViite"},      {455, "FOtstek1"},        {456, "FOtstek2"},        {478, "FOtsLoppusummaK"},
        {481, "FOtsKassaalenK"}, {484, "FOtsKassapaivaK"}, {486, "FOtsNettopaivaK"}, {488, "FOtsLaskunoK"},
        {490, "FOtsMyynerit"},
    };
    return labels;
}

} // namespace orvel
