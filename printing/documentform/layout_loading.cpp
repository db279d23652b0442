/*
 * Finds the print layout a document uses and reads its field rows. A caller first asks for the
 * party's own layout id and passes it on; with id 0 the layout is looked up by print type and
 * number instead. A layout that is not found or cannot be listed gives a null list.
 */
#include "printing/documentform/layout_loading.h"

#include "data/frames/object_list.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_minor_objects.h"
#include "data/registers/register_dao.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_registries.h"
#include "printing/printing_logging.h"

namespace orvel {

std::int32_t PartyLayoutId(std::int32_t partyId, std::int16_t printType) {
    if (partyId == 0)
        return 0;
    std::unique_ptr<DO3Sidoslomake> row = CDAO3Sidoslomake::FindForParty(partyId, printType);
    return row ? row->LOMAKEID : 0;
}

std::unique_ptr<CVEK3Oblist> ReadLayoutFields(std::int16_t printType, std::int16_t number, std::int32_t layoutId,
                                              bool* found) {
    // Cleared first, so each early return leaves a defined value.
    if (found != nullptr)
        *found = false;
    std::unique_ptr<DO3Lomake> form =
        layoutId != 0 ? ReadLomakeById(layoutId, 1) : ReadLomakeByNumber(printType, number, 1);
    if (!form || form->ReadResult != 0)
        return nullptr;
    // Set before the rows are read: null together with true means that the layout exists but its
    // rows could not be listed.
    if (found != nullptr)
        *found = true;
    auto* fields = dynamic_cast<QO4Lomkentta*>(CS4Dao::Instance().GetDao(RegisterKind::Lomkentta));
    if (fields == nullptr) {
        qCWarning(lcPrinting) << "no DAO for the field rows of layout" << form->RecordId;
        return nullptr;
    }
    // ListByForm closes its table itself, also when reading fails. A table
    // that cannot be opened has shown its message; the document then prints
    // with the positions it has.
    std::unique_ptr<CVEK3Oblist> rows;
    // Only SilentAbort becomes a null result here; other exceptions reach the caller.
    try {
        rows = fields->ListByForm(form->RecordId);
    } catch (const SilentAbort& abort) {
        qCWarning(lcPrinting) << "the field rows of layout" << form->RecordId << "could not be opened:" << abort.what();
        return nullptr;
    }
    if (!rows)
        qCWarning(lcPrinting) << "the field rows of layout" << form->RecordId << "could not be read";
    return rows;
}

} // namespace orvel
