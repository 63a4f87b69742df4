import { randomBytes } from "node:crypto";

/** A text that carries the seal of secrets but opens under no key: it was sealed elsewhere. */
export const sealedElsewhere = () =>
  Buffer.concat([Buffer.from("orvi\x01\x01"), randomBytes(40)]).toString("base64");
