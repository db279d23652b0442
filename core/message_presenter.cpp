#include "core/message_presenter.h"

namespace orvel {
namespace {

// Answers with the default (first) button without showing anything, so code
// running before the window system exists never blocks.
class SilentPresenter final : public MessagePresenter {
public:
    int Show(const QString&, const QString&, MessageIcon, MessageButtons buttons) override {
        return buttons == MessageButtons::Ok ? kResultOk : kResultYes;
    }
};

SilentPresenter g_silent;
MessagePresenter* g_presenter = &g_silent;

} // namespace

MessagePresenter& CurrentPresenter() {
    return *g_presenter;
}

MessagePresenter* SetPresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = g_presenter == &g_silent ? nullptr : g_presenter;
    g_presenter = presenter ? presenter : &g_silent;
    return previous;
}

} // namespace orvel
