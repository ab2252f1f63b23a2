/*
 * Keeps a sorted list of handlers for each request type and calls them in turn when an answer
 * comes. The lists hold plain pointers, so a handler must be removed before it is destroyed. A
 * dispatch works on a copy of the list, which lets handlers register and leave while it runs.
 */
#include "social/playfab/cPlayfabResponseDispatcher.h"

using namespace engine;

namespace {

bool CompareEventListenerElement(const cEventListenerElement& a, const cEventListenerElement& b) {
    // Equal priorities compare as equivalent, which together with the stable sort keeps them in
    // order of registration.
    return a.priority > b.priority;
}

bool holds(const std::vector<cEventListenerElement>& list, const cIPlayfabResponseHandler* handler) {
    return std::ranges::find(list, handler, &cEventListenerElement::handler) != list.end();
}

}  // namespace

cPlayfabResponseDispatcher* cPlayfabResponseDispatcher::GetInstance() {
    return singleton<cPlayfabResponseDispatcher>();
}

void cPlayfabResponseDispatcher::AddListener(ePlayfabRequestType type, cIPlayfabResponseHandler* handler,
                                             ePriotityDispatchingEvents priority) {
    auto& list = listeners[type];
    // A second registration for the same type is ignored, and the first priority stays.
    if (holds(list, handler)) return;
    list.push_back({priority, handler});
    std::ranges::stable_sort(list, CompareEventListenerElement);
}

void cPlayfabResponseDispatcher::RemoveListener(ePlayfabRequestType type, cIPlayfabResponseHandler* handler) {
    std::erase_if(listeners[type], [handler](const auto& entry) { return entry.handler == handler; });
}

void cPlayfabResponseDispatcher::DispatchResponse(ePlayfabRequestType type, cPlayfabResponse* response) {
    // Handlers may add and remove handlers, themselves included.
    const std::vector<cEventListenerElement> registered = listeners[type];
    for (const auto& [priority, handler] : registered) {
        // Checked against the live list: if the first handler removes the second, the second is
        // still in the copy but must not be called. One added during the dispatch first hears the
        // next answer.
        if (ENGINE_CHECK(handler) && holds(listeners[type], handler)) handler->HandlePlayfabResponse(response);
    }
}
