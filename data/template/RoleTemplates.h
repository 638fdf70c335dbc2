// Configuration tables of the role-creation screen: faction descriptions,
// countries with their flags, and the given and family names a random role
// name is drawn from.
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// The two texts of a faction's panel; id is the faction (1, 2 or 4).
struct AllianceTemplate : TemplateTable<AllianceTemplate> {
  static constexpr const char* kName = "AllianceTemplate";
  int id = 0;
  std::string allianceDesc;
  std::string militaryDesc;
  static const ColumnList<AllianceTemplate>& columns();
};

// Countries offered at role creation; id is also the flag image's number.
struct CreateTemplate : TemplateTable<CreateTemplate> {
  static constexpr const char* kName = "CreateTemplate";
  int id = 0;
  std::string country;
  int allianceId = 0;  // a faction lists its countries by it
  std::string flag;
  static const ColumnList<CreateTemplate>& columns();
};

// Given names for a proposed role name.
struct FirstNameTemplate : TemplateTable<FirstNameTemplate> {
  static constexpr const char* kName = "FirstNameTemplate";
  int id = 0;
  std::string name;
  static const ColumnList<FirstNameTemplate>& columns();
};

// Family names for a proposed role name.
struct LastNameTemplate : TemplateTable<LastNameTemplate> {
  static constexpr const char* kName = "LastNameTemplate";
  int id = 0;
  std::string name;
  static const ColumnList<LastNameTemplate>& columns();
};

}  // namespace zarn
