// The texts of the exceptions handed to the application object while an object of this class
// lives: what the program would have shown the user.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/Exception.h"

namespace testsupport {

class ExceptionReports {
 public:
  ExceptionReports() {
    classlib::Application->OnException = [this](classlib::TObject*, const std::exception_ptr& e) {
      try {
        std::rethrow_exception(e);
      } catch (const classlib::Exception& error) {
        texts.push_back(error.Message());
      } catch (const std::exception& error) {
        texts.push_back(std::wstring(error.what(), error.what() + std::char_traits<char>::length(error.what())));
      }
    };
  }
  ~ExceptionReports() { classlib::Application->OnException = nullptr; }
  ExceptionReports(const ExceptionReports&) = delete;
  ExceptionReports& operator=(const ExceptionReports&) = delete;

  std::vector<std::wstring> texts;
};

}  // namespace testsupport
