#pragma once
// Registrations of library classes that scripts use beside the function
// families: collections, and the string grid's members with two indexes or a
// list per row and column (after the component model is published).
namespace pascal {
class Engine;
}

namespace zentra::functions {

void registerCollectionClasses(pascal::Engine& engine);
void registerStringGridMembers(pascal::Engine& engine);

} // namespace zentra::functions
