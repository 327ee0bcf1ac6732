#pragma once

#include "platform/foundation/Api.hpp"

namespace yorb {

/// What the description of every published class answers alike.
struct QV_API ClassAnswers {
  // The class.
  static constexpr int getAccess() { return 0; }
  static constexpr int getArrayNature() { return 0; }
  static constexpr bool isDestructible() { return true; }
  static constexpr bool isLocked() { return true; }
  static constexpr bool isSealed() { return false; }
  static constexpr bool isHandleCompatible() { return false; }
  static constexpr bool isFullNameDisplayed() { return false; }
  static constexpr bool isIDConsistent() { return false; }
  static constexpr bool allowInstanceUpdates() { return false; }

  // Its members, which are those that it declares, under their exact names.
  static constexpr bool areClassFunctionsAllowed() { return false; }
  static constexpr bool areExtensionMethodsAllowed() { return false; }
  static constexpr bool arePropertiesCaseInsensitive() { return false; }
  static constexpr bool isCompatibleInexactProperties() { return false; }
  static constexpr bool isPropertyTruncationAllowed() { return false; }
  static constexpr bool doesInexactPropertyNameIssueWarning() { return false; }
  static constexpr bool doEventsHaveSeparateNamespace() { return false; }

  // Its objects, which have no place in the host's own tree of objects.
  static constexpr int getConnectAccess() { return 0; }
  static constexpr int getConnectivity() { return 0; }
  static constexpr bool isInstanceLeaf() { return true; }
  static constexpr bool areChildrenSaved() { return true; }
  static constexpr bool usesCustomChildrenList() { return false; }
  static constexpr bool usesRootRecords() { return false; }
  static constexpr bool useClassDefaultsOnLoad() { return false; }
};

}  // namespace yorb
