/*
 * Gives a new file the attributes and access rights of the one it replaces. KeptAttributes
 * supplies the flags to create it with, and CarryAccessOver then works on open handles to both
 * files.
 */
#include "platform/windows/file_access.h"

#include <aclapi.h>

#include "platform/windows/wide_text.h"

namespace mq {

DWORD KeptAttributes(const std::optional<FileFacts>& old) {
  if (!old) return FILE_ATTRIBUTE_NORMAL;
  DWORD kept = old->attributes &
               (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  // FILE_ATTRIBUTE_NORMAL is valid only alone, so it stands in when the mask leaves nothing, as
  // for a file that was merely read-only.
  return kept ? kept : FILE_ATTRIBUTE_NORMAL;
}

DWORD CarryAccessOver(HANDLE old, HANDLE made) {
  PACL dacl = nullptr;
  PSID owner = nullptr;
  PSID group = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // The owner, group and list point into the descriptor, which must therefore outlive both
  // SetSecurityInfo calls.
  if (::GetSecurityInfo(old, SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION |
                            GROUP_SECURITY_INFORMATION,
                        &owner, &group, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
    return ERROR_SUCCESS;  // a file system without access lists
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  // Carries over whether the list is shut off from inheritance; otherwise a protected file could
  // take on its folder's entries.
  SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
  DWORD error = ::SetSecurityInfo(made, SE_FILE_OBJECT, which, nullptr, nullptr,
                                  dacl, nullptr);
  // Ownership is tried separately, its result ignored, so a refusal cannot undo the list.
  if (error == ERROR_SUCCESS) {
    ::SetSecurityInfo(made, SE_FILE_OBJECT,
                      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION,
                      owner, group, nullptr, nullptr);
  }
  ::LocalFree(descriptor);
  return error;
}

std::string ThisUser() {
  wchar_t user[256];
  DWORD length = sizeof user / sizeof user[0];
  return ::GetUserNameW(user, &length) ? "user " + Narrow(user) : "this user";
}

}  // namespace mq
