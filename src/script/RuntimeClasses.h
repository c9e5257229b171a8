#pragma once
// The runtime's own control classes and the project form class publish their
// reflection tables when first used. Scripts must know every one of them
// from the start (to declare a TdbComboBox variable or create a TdbEdit on a
// project without one), so the bridge publishes them all before it
// registers the component model.
namespace zentra {

void publishRuntimeClasses();

} // namespace zentra
