/*
 * Checks the texts of a finished invoice document against a table of length limits, kept by
 * element name. CheckFinvoice30TextLengths walks the tree below the given root, looks each element
 * up with Finvoice30TextLimit and measures its text with SchemaLength. The first text outside its
 * limits ends the walk with a FinvoiceFieldError that names the field for the user. Elements that
 * the table does not list pass unchecked, and a limit applies wherever its element name occurs in
 * the tree.
 */
#include "finance/finvoice30_text_limits.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>

namespace orvel {

namespace {

// The length limits of the Finvoice 3.0 schema on the text elements the writer
// fills, by element name (sorted), with the Finnish name a user knows the field by.
constexpr FinvoiceTextLimit kFinvoice30TextLimits[] = {
    {"AccountDimensionText", 0, 35, false, ""},
    {"AgreementIdentifier", 0, 70, false, ""},
    {"ArticleIdentifier", 0, 70, false, "Tuotenumero"},
    {"ArticleName", 0, 100, false, "Tuotenimi"},
    {"BuyerArticleIdentifier", 0, 70, false, ""},
    {"BuyerContactPersonName", 0, 70, false, "Ostajan yhteyshenkilö"},
    {"BuyerOrganisationName", 2, 70, false, "Laskutusasiakkaan nimi"},
    {"BuyerOrganisationTaxCode", 0, 35, false, ""},
    {"BuyerOrganisationUnitNumber", 0, 35, false, ""},
    {"BuyerPartyIdentifier", 0, 35, false, ""},
    {"BuyerPostCodeIdentifier", 2, 35, false, "Laskutusasiakkaan postinumero"},
    {"BuyerReferenceIdentifier", 0, 70, false, "Ostajan viite"},
    {"BuyerStreetName", 2, 35, false, "Laskutusasiakkaan katuosoite"},
    {"BuyerTownName", 2, 35, false, "Laskutusasiakkaan postitoimipaikka"},
    {"BuyersSellerIdentifier", 0, 70, false, ""},
    {"ClassificationCode", 1, 10, false, ""},
    {"ClassificationText", 1, 70, false, ""},
    {"CountryName", 0, 35, false, "Maa"},
    {"DeliveryMethodText", 0, 512, false, "Toimitustapa"},
    {"DeliveryOrganisationName", 2, 35, false, "Toimitusasiakkaan nimi"},
    {"DeliveryOrganisationTaxCode", 0, 35, false, ""},
    {"DeliveryOrganisationUnitNumber", 0, 35, false, ""},
    {"DeliveryPartyIdentifier", 0, 35, false, ""},
    {"DeliveryPostCodeIdentifier", 2, 35, false, "Toimitusasiakkaan postinumero"},
    {"DeliveryStreetName", 2, 35, false, "Toimitusasiakkaan katuosoite"},
    {"DeliveryTermsText", 0, 512, false, "Toimitusehto"},
    {"DeliveryTownName", 2, 35, false, "Toimitusasiakkaan postitoimipaikka"},
    {"EpiAccountID", 1, 34, true, "Pankkitilin IBAN"},
    {"EpiBei", 8, 11, true, "Y-tunnus"},
    {"EpiBfiIdentifier", 8, 11, true, "Pankkitilin BIC"},
    {"EpiNameAddressDetails", 2, 35, true, "Laskuttajan nimi"},
    {"EpiReference", 0, 35, true, ""},
    {"FreeText", 1, 70, false, ""},
    {"InvoiceFreeText", 0, 512, false, "Laskun vapaa teksti"},
    {"InvoiceNumber", 1, 20, false, "Laskunumero"},
    {"InvoiceTypeText", 1, 35, false, ""},
    {"OrderIdentifier", 0, 70, false, "Tilausnumero"},
    {"PaymentMethodText", 0, 35, false, ""},
    {"PaymentOverDueFineFreeText", 0, 70, false, ""},
    {"PaymentTermsFreeText", 0, 70, false, "Maksuehto"},
    {"ReasonText", 1, 70, false, ""},
    {"RowDeliveryIdentifier", 0, 35, false, ""},
    {"RowFreeText", 0, 512, false, "Rivin teksti"},
    {"RowIdentifier", 0, 35, false, ""},
    {"SellerAccountID", 2, 35, true, "Pankkitilin IBAN"},
    {"SellerBic", 8, 11, true, "Pankkitilin BIC"},
    {"SellerCommonEmailaddressIdentifier", 0, 70, false, ""},
    {"SellerContactPersonName", 0, 70, false, "Myyjä"},
    {"SellerFaxNumber", 0, 35, false, ""},
    {"SellerHomeTownName", 0, 35, false, ""},
    {"SellerOrganisationName", 2, 70, false, "Yrityksen nimi"},
    {"SellerOrganisationTaxCode", 0, 35, false, ""},
    {"SellerOrganisationTradingName", 2, 70, false, "Laskuttajan nimi"},
    {"SellerOrganisationUnitNumber", 0, 35, false, ""},
    {"SellerPartyIdentifier", 0, 35, false, ""},
    {"SellerPhoneNumber", 0, 35, false, ""},
    {"SellerPhoneNumberIdentifier", 0, 35, false, "Myyjän puhelin"},
    {"SellerPostCodeIdentifier", 2, 35, false, "Yrityksen postinumero"},
    {"SellerReferenceIdentifier", 0, 70, false, ""},
    {"SellerStreetName", 2, 35, false, "Yrityksen katuosoite"},
    {"SellerTownName", 2, 35, false, "Yrityksen postitoimipaikka"},
    {"SellerWebaddressIdentifier", 0, 70, false, ""},
    {"SellersBuyerIdentifier", 0, 70, false, ""},
    {"SpecificationFreeText", 0, 80, false, ""},
    {"TenderReference", 1, 70, false, ""},
    {"VirtualBankBarcode", 0, 512, false, ""},
};

} // namespace

// Finds the limits by binary search, which works only while the table is sorted by byte value.
// Upper case sorts before lower case, so BuyerTownName stands before BuyersSellerIdentifier; an
// entry put in the wrong place could make lookups miss. The result points into the constant table,
// so the caller never frees it, and it is null for a name without limits.
const FinvoiceTextLimit* Finvoice30TextLimit(const QString& element) {
    const QByteArray name = element.toLatin1();
    const auto* end = std::end(kFinvoice30TextLimits);
    // The comparison asks whether the table entry is less than the key, written from the key's
    // side: a positive result means the key is the greater one.
    const auto* found = std::lower_bound(
        std::begin(kFinvoice30TextLimits), end, name,
        [](const FinvoiceTextLimit& limit, const QByteArray& key) { return key.compare(limit.element) > 0; });
    // The search gives the first entry not less than the name, which need not be the name itself:
    // InvoiceDate lands on InvoiceFreeText and must give null. The test against end comes first,
    // as a name past the last entry has no entry to compare with.
    return found != end && name == found->element ? found : nullptr;
}

namespace {

// For token elements the length is taken after outer white space is dropped and inner runs are
// reduced to one blank, so " AB  CD " counts as 5. Other texts count with all their blanks.
qsizetype SchemaLength(const QString& text, bool token) {
    const QString counted = token ? text.simplified() : text;
    // Counted in code points, as XML Schema does; a character outside the basic plane takes two
    // QChars but counts as one.
    return counted.toUcs4().size();
}

} // namespace

// The root's own text is not checked, only that of its descendants. An element is checked before
// its children, so the error reported is the first in document order.
void CheckFinvoice30TextLengths(const XmlElement& root) {
    for (const XmlElement& child : root.ChildElements()) {
        const QString name = child.Name();
        const FinvoiceTextLimit* limit = Finvoice30TextLimit(name);
        if (limit != nullptr) {
            const qsizetype length = SchemaLength(child.Text(), limit->token);
            // Both limits are allowed lengths: with 2 and 70, a text of 1 or 71 characters is
            // refused. A least length of 0 lets an empty element pass, while 1 or more refuses it.
            if (length < limit->least || length > limit->most) {
                const QString caption = QString::fromUtf8(limit->caption);
                // Gives "Laskunumero (InvoiceNumber)" where the table has a caption, and the bare
                // element name where the caption is empty.
                const QString field = caption.isEmpty() ? name : caption + QStringLiteral(" (") + name + u')';
                // Leaves all levels of the recursion at once, so the user learns of one field at a
                // time. An InvoiceNumber of 21 characters is reported with length 21 and the
                // allowed range 1-20.
                throw FinvoiceFieldError(
                    QStringLiteral("Verkkolaskua ei kirjoitettu: %1 on %2 merkkiä pitkä, sallittu pituus on %3-%4 "
                                   "merkkiä")
                        .arg(field)
                        .arg(length)
                        .arg(limit->least)
                        .arg(limit->most));
            }
        }
        // Runs for elements without a limit too, as the grouping elements are not in the table but
        // hold the ones that are.
        CheckFinvoice30TextLengths(child);
    }
}

} // namespace orvel
