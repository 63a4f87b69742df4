import { render } from "preact";
import "./styles/tokens.css";
import "./styles/base.css";
import { App } from "./app/App";
import { PageBoundary } from "./app/PageBoundary";

const root = document.getElementById("root");
if (root) {
  render(
    <PageBoundary>
      <App />
    </PageBoundary>,
    root,
  );
}
