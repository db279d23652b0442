#pragma once

#include "shell/lists/table_list_form.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

// A table list of the party windows (parties, groups, contacts).
class PartyTableList : public TVEK3Tablelist {
    Q_OBJECT
public:
    using TVEK3Tablelist::TVEK3Tablelist;

protected:
    // The search prompt (textMode 1 text, 0 digits), seeded with the key
    // typed in the list, which is then forgotten. The answer as typed; none
    // on cancel.
    std::optional<QString> AskSearch(const QString& caption, const QString& label, std::uint16_t length,
                                     std::uint8_t textMode);
};

} // namespace orvel
