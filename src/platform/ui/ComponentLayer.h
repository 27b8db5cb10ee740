#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace vorka::ui {

// The user-interface component layer's deferred per-module set-up: modules register an
// initialisation and a finalisation while the library loads; the layer runs the initialisations
// once, in the order of registration, and the finalisations in reverse order, only if the
// initialisations ran.
class ComponentLayer {
public:
    static ComponentLayer& instance();

    void registerModule(const QString& name, std::function<void()> initialize, std::function<void()> finalize);
    void initialize();
    void finalize();

    bool initialized() const { return initialized_; }
    QStringList moduleNames() const;

private:
    struct Module {
        QString name;
        std::function<void()> initialize;
        std::function<void()> finalize;
    };
    std::vector<Module> modules_;
    bool initialized_ = false;
};

}  // namespace vorka::ui
