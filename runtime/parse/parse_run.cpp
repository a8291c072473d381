/*
 * Drives an LR parse from the grammar tables: reads tokens from the scanner, shifts or reduces,
 * and hands each reduction to the actions. The state stack and the value stack stay in step, both
 * starting from one entry at state 0. A reduction of the statement or error rule restarts from
 * that single entry, so each statement is parsed on a fresh stack. endRequested, shared with the
 * caller, ends the run after the reduction that set it.
 */
#include "runtime/parse/parse_run.h"

#include "runtime/parse/grammar_tables.h"
#include "runtime/parse/parse_actions.h"
#include "runtime/parse/scanner.h"
#include "runtime/parse/tokens.h"

namespace runtime {

TParseRun::TParseRun(TScanner& scanner, TParseActions& actions, bool& endRequested)
    : scanner_(scanner), actions_(actions), endRequested_(endRequested) {}

bool TParseRun::Run() {
  Restart();
  for (;;) {
    // A state with a default reduction reduces without reading a look-ahead; negated, reductions
    // are negative and shifts positive, as Action gives them.
    int action = -grammar::DefaultReduction(states_.back());
    if (!action) {
      if (lookaheadSymbol_ == kNoSymbol && !ReadLookahead()) {
        // The text ended (a token at or below TK_END), so any partial statement is abandoned; Run
        // returns true only when an action asked to end.
        AbandonFrom(1);
        return false;
      }
      // An error token from the scanner is never shifted: it starts recovery.
      if (lookaheadSymbol_ != grammar::kErrorSymbol) action = grammar::Action(states_.back(), lookaheadSymbol_);
    }
    if (action > 0) {
      Shift(action);
    } else if (action < 0) {
      if (Reduce(-action) == TReduced::kEndRun) return true;
    } else {
      SyntaxError();
    }
  }
}

bool TParseRun::ReadLookahead() {
  const int token = scanner_.Scan();
  if (token <= TK_END) return false;
  const Text& text = scanner_.TokenText();
  const auto length = int32_t(text.size());
  // Span start and column are taken back from the scanner's position by the token's length: length
  // 3 with Column() 10 gives column 8.
  lookahead_.span = {int32_t(scanner_.Position()) - length, length, scanner_.Line(), scanner_.Column() - length + 1};
  lookahead_.token = token;
  lookahead_.text = text;
  lookahead_.node = nullptr;
  lookaheadSymbol_ = grammar::TokenSymbol(token);
  return true;
}

void TParseRun::DropLookahead() { lookaheadSymbol_ = kNoSymbol; }

// A full stack keeps the look-ahead for the fresh start.
void TParseRun::Shift(int state) {
  if (StackFull()) {
    Overflow(nullptr);
    return;
  }
  states_.push_back(state);
  values_.push_back(std::move(lookahead_));
  DropLookahead();
  // errorCounter_ counts down the three shifts after an error during which further errors are
  // dropped quietly.
  if (errorCounter_ > 0) --errorCounter_;
}

TParseRun::TReduced TParseRun::Reduce(int rule) {
  const int length = grammar::RuleLength(rule);
  const int first = int(values_.size()) - length;
  TParseValue result = length ? values_[first] : TParseValue();
  const TRuleValues values(values_.data(), first, length);
  // The error rule's $1 is the value SyntaxError copied from the offending look-ahead, so the
  // message names that token's text.
  if (rule == grammar::kErrorRule) ReportSyntaxError(values[1]);
  actions_.Reduce(rule, values, result);
  if (endRequested_) {
    endRequested_ = false;
    return TReduced::kEndRun;
  }
  // Restarts instead of popping, so no goto is pushed for these rules.
  if (rule == grammar::kStatementRule || rule == grammar::kErrorRule) {
    Restart();
    return TReduced::kGoOn;
  }
  states_.resize(first);
  values_.resize(first);
  if (StackFull()) {
    // Pushing result before abandoning lets AbandonStatement see it too and release its node.
    Overflow(&result);
  } else {
    states_.push_back(grammar::GotoState(states_.back(), grammar::RuleLeftSide(rule)));
    values_.push_back(std::move(result));
  }
  return TReduced::kGoOn;
}

// Within three shifts of the last error the look-ahead is dropped quietly.
// Otherwise the statement is abandoned down to the state that shifts error
// (the initial state always does), and the look-ahead stays to start the next
// statement.
void TParseRun::SyntaxError() {
  if (errorCounter_ > 2) {
    DropLookahead();
    return;
  }
  errorCounter_ = 3;
  size_t depth = states_.size();
  while (depth > 1 && grammar::Action(states_[depth - 1], grammar::kErrorSymbol) <= 0) --depth;
  AbandonFrom(depth);
  states_.push_back(grammar::Action(states_.back(), grammar::kErrorSymbol));
  // The look-ahead is copied, not moved: it stands as the error token's value and stays the
  // look-ahead after recovery.
  values_.push_back(lookahead_);
}

void TParseRun::ReportSyntaxError(const TParseValue& offending) {
  actions_.ReportError(QT("syntax error[") + offending.text + QT("]"), &offending);
}

void TParseRun::Overflow(TParseValue* pending) {
  if (pending) values_.push_back(std::move(*pending));
  AbandonFrom(1);
  actions_.ReportError(QT("yyparse stack overflow"), nullptr);
}

void TParseRun::AbandonFrom(size_t depth) {
  // The values above depth go to the actions oldest first, before both stacks shrink; at depth 1
  // only the start entry remains.
  if (values_.size() > depth) actions_.AbandonStatement({values_.data() + depth, values_.size() - depth});
  states_.resize(depth);
  values_.resize(depth);
}

void TParseRun::Restart() {
  states_.assign(1, 0);
  values_.assign(1, TParseValue());
}

}  // namespace runtime
