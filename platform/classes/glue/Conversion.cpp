/*
 * Holds the longer conversions between host slots and native values. Reading an argument relies on
 * the slot already fitting its type word, and what the word cannot express, such as the form of an
 * identifier or whether an element is still live, is checked here and reported with a message
 * about the value. Results are wrapped in new arrays.
 */
#include "platform/classes/glue/Conversion.hpp"

#include "platform/classes/ValueDescription.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"

namespace rk::zero::vi {

std::vector<std::u16string> Conversion<std::vector<std::u16string>>::fromHost(Slot const& slot) {
  std::vector<std::u16string> texts;
  // std::get throws unless the content is a cell array, which the type word has to ensure
  // beforehand.
  for (auto const& cell : std::get<matrix::Cells>(slot.array->content())) {
    texts.push_back(matrix::get_ustring(cell.get()));
  }
  return texts;
}

Slot Conversion<std::vector<std::u16string>>::toHost(std::vector<std::u16string> const& texts) {
  matrix::Cells cells;
  for (auto const& text : texts) cells.push_back(matrix::share(matrix::create(text)));
  return slotOf(matrix::create(std::move(cells)));
}

Uuid Conversion<Uuid>::fromHost(Slot const& slot) {
  auto const uuid = foundation::parseUuid(fl::i18n::to_string(matrix::get_ustring(slot.array.get())));
  if (!uuid) {
    reportException(rk0::messages::InvalidValue(), "An identifier in its 36-character form is needed, not " +
                                                       yorb::describeValue(slot.array.get()) + ".");
  }
  return *uuid;
}

Slot Conversion<Uuid>::toHost(Uuid const& uuid) {
  return slotOf(matrix::create(fl::i18n::to_ustring(foundation::toText(uuid))));
}

Conversion<nvArray_tag const*>::Held Conversion<nvArray_tag const*>::fromHost(Slot const& slot) {
  auto const& marshaler = MetaMarshalerRegistry::getInstance().getPropertyMarshaler(ValueType<nvArray_tag*>::type());
  // Held shares ownership of the array, so the pointer it converts to stays good while the Held
  // lives.
  return {matrix::share(matrix::from_vorlax(marshaler.hostToValue(slot.array.get()).getValue<nvArray_tag*>()))};
}

Model unmarshalModel(Slot const& slot) {
  // A missing object gives a null pointer here, which is left for the next check to refuse.
  auto model = Model::of(static_cast<Model::Impl*>(findElement(slot.array.get(), 0, nameOf<Model>())));
  checkCanCreateIn(model);
  return model;
}

ElementImpl& unmarshalElement(Slot const& slot, std::size_t index, yorb::Name className) {
  auto* const element = findElement(slot.array.get(), index, className);
  if (element && element->isLive()) return *element;
  // The index counts from zero but the message from one: index 1 of three objects reads "number 2
  // of those given". A single object is called "the one given".
  auto const which = hostArrayElementCount(slot) > 1 ? "number " + std::to_string(index + 1) + " of those" : "the one";
  reportException(rk0::messages::InvalidValue(), "An object of class '" + std::string(className) + "' is needed, but " +
                                                     which + " given " +
                                                     (element ? "has been closed or destroyed." : "is empty."));
}

std::int32_t readEnumValue(nvArray_tag const* array, yorb::Name className) {
  // An empty array gives 0 even if the enumeration has no literal of that value.
  auto const values = omGetUnderlyingArray(array, className);
  return values.empty() ? 0 : values.front();
}

}  // namespace rk::zero::vi
