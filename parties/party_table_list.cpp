/*
 * Asks for a list's search text and keeps a cancelled prompt apart from an empty answer.
 */
#include "parties/party_table_list.h"

#include "shell/dialogs/search_prompt.h"

namespace orvel {

std::optional<QString> PartyTableList::AskSearch(const QString& caption, const QString& label, std::uint16_t length,
                                                 std::uint8_t textMode) {
    QString text = SearchSeed;
    // Cleared before the prompt runs, so that even a cancelled search leaves no key behind for the
    // next one.
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, caption, label, length, text, textMode);
    }
    if (!accepted)
        return std::nullopt;
    return text;
}

} // namespace orvel
