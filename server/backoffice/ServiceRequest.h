// One request as the back office's calls read it, whatever carried it: the path, the query and
// form values (already decoded and bounded), the raw body and the credentials it presents.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server::backoffice {

struct ServiceRequest {
  std::string method;  // "GET" or "POST"
  std::string path;    // "/RegisterUser.aspx"
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> form;
  // The raw body of a request that is no form (a save's bytes), as it came.
  std::string body;
  // The secret of "Authorization: Bearer", and a social identity's signed token.
  std::string bearer;
  std::string socialToken;

  // The query value, then the form value; "" when neither has the name.
  std::string Value(const std::string& name) const;
};

}  // namespace server::backoffice
