/*
 * Holds the process-wide list of module callbacks and runs it forwards or backwards, with one flag
 * turning repeated calls into no-ops.
 */
#include "platform/ui/ComponentLayer.h"

#include <QStringList>

namespace vorka::ui {

ComponentLayer& ComponentLayer::instance() {
    static ComponentLayer layer;
    return layer;
}

void ComponentLayer::registerModule(const QString& name, std::function<void()> initialize,
                                    std::function<void()> finalize) {
    modules_.push_back({name, std::move(initialize), std::move(finalize)});
}

void ComponentLayer::initialize() {
    if (initialized_) return;
    // Set before the loop, so a module that calls initialize() again returns at once.
    initialized_ = true;
    for (const Module& module : modules_) {
        // Calling an empty std::function would throw.
        if (module.initialize) module.initialize();
    }
}

void ComponentLayer::finalize() {
    if (!initialized_) return;
    initialized_ = false;
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
        if (it->finalize) it->finalize();
    }
    // A later initialize() runs only modules registered anew.
    modules_.clear();
}

QStringList ComponentLayer::moduleNames() const {
    QStringList names;
    for (const Module& module : modules_) names << module.name;
    return names;
}

}  // namespace vorka::ui
