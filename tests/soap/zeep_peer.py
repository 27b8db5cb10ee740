#!/usr/bin/python3
"""The independent peer of the SOAP contract tests, on python3-zeep: loads each WSDL listed in the
manifest (tab-separated: WSDL file, operation, "in" or "out", message file), reads each message as
that operation's input or output, writes it again from what it read into <message file>.peer, and
exits 1 naming every message it could not read or write."""
import sys

from lxml import etree
from lxml.builder import ElementMaker
from zeep import Client, Settings
from zeep.xsd import CompoundValue, Schema
from zeep.xsd.const import Nil

clients = {}


def binding_of(wsdl):
    if wsdl not in clients:
        clients[wsdl] = Client("file://" + wsdl, settings=Settings(strict=True, xml_huge_tree=True))
    service = next(iter(clients[wsdl].wsdl.services.values()))
    return next(iter(service.ports.values())).binding


def read_envelope(message, envelope):
    """The header and body values zeep reads from an envelope, as its own objects."""
    body = envelope.find("soap-env:Body", namespaces=message.nsmap)
    header = envelope.find("soap-env:Header", namespaces=message.nsmap)
    body_value = message._deserialize_body(body)["body"] if message.body else None
    if message.body and body_value is None:
        body_value = message.body()  # an empty wrapper (no parameters, no result) reads as None
    schemas = iter(body.iter("{http://www.w3.org/2001/XMLSchema}schema"))
    return message._deserialize_headers(header).get("header"), as_written(body_value, schemas)


def as_written(value, schemas):
    """zeep's reading made fit for its writing, where the two differ: a nil list item reads as an
    object with every field empty and must be Nil to be written nil; a dataset's inline schema
    reads as a Schema object, which zeep cannot write, so it goes back as the element it was."""
    if isinstance(value, list):
        return [Nil if is_nil_item(item) else as_written(item, schemas) for item in value]
    if isinstance(value, Schema):
        return next(schemas)
    if isinstance(value, CompoundValue):
        for key, item in value.__values__.items():
            value.__values__[key] = as_written(item, schemas)
    return value


def is_nil_item(item):
    return item is None or (isinstance(item, CompoundValue) and all(v is None for v in item.__values__.values()))


def write_envelope(message, header_value, body_value):
    """The envelope zeep writes for those values (as its serialize does, from parsed values)."""
    soap_env = message.nsmap["soap-env"]
    nsmap = {"soap-env": soap_env}
    nsmap.update(message.wsdl.types._prefix_map_custom)
    soap = ElementMaker(namespace=soap_env, nsmap=nsmap)
    envelope = soap.Envelope()
    if header_value is not None:
        header = soap.Header()
        for name, element in message.header.type.elements:
            if header_value[name] is not None:
                element.render(header, header_value[name], ["header", name])
        envelope.append(header)
    if message.body and message._is_body_wrapped:
        message.body.render(envelope, body_value)
    else:
        body = soap.Body()
        envelope.append(body)
        if message.body:
            message.body.render(body, body_value)
    return envelope


def main(manifest):
    failed = []
    count = 0
    for line in open(manifest, encoding="utf-8"):
        if not line.strip():
            continue
        wsdl, operation, way, path = line.rstrip("\n").split("\t")
        count += 1
        try:
            message = getattr(binding_of(wsdl).get(operation), "input" if way == "in" else "output")
            again = write_envelope(message, *read_envelope(message, etree.parse(path).getroot()))
            with open(path + ".peer", "wb") as out:
                out.write(etree.tostring(again, xml_declaration=True, encoding="utf-8"))
        except Exception as error:  # every message is tried; each failure is named
            failed.append("%s %s %s: %s: %s" % (wsdl, operation, way, type(error).__name__, error))
    for failure in failed:
        print(failure, file=sys.stderr)
    print("zeep_peer: %d messages, %d failed" % (count, len(failed)), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
