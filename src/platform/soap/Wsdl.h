#pragma once

#include "platform/soap/Registry.h"

#include <QString>

namespace vorka::soap {

inline constexpr std::string_view kWsdlNamespace = "http://schemas.xmlsoap.org/wsdl/";
inline constexpr std::string_view kWsdlSoapNamespace = "http://schemas.xmlsoap.org/wsdl/soap/";

// A WSDL 1.1 document of the registered interface, built from the registrations alone: an XML
// Schema per namespace with every type that its operations and headers reach (each XML name once
// per namespace), the operations' wrapper elements in the interface's namespace, then messages,
// port type, a SOAP 1.1 binding (document/literal, or RPC/encoded for an interface without the
// document/literal option) with the registered SOAP actions, and a service at `address`.
//
// The schemas describe exactly what XmlWriter writes: an element of a registered namespace other
// than the interface's (a parameter or a result) is a global element of that namespace's schema.
// Throws SoapError when two registrations would need one global element with two declarations.
QString wsdlDocument(const InterfaceRegistration& service, const QString& address);

}  // namespace vorka::soap
