#pragma once
// The reflection builder, declared only: a class header declares its
// `static void reflect(engine::TypeBuilder<T>&)` with this, and the .cpp that fills the
// table includes engine/reflect/TypeBuilder.hpp.
namespace engine {

template <typename T>
struct TypeBuilder;

}  // namespace engine
